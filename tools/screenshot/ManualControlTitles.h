#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

// The user manual names the console's controls by the titles they show, each marked as
// <kbd>title</kbd>. Every title so named must be shown by some control of the pictured scenes:
// a button, a bar item, a segment, a table row or a label.
class ManualControlTitles {
public:
    // The marked titles of a manual's HTML source, in order, without repeats.
    static QStringList namedIn(const QString& html);
    // Adds the titles the window shows now.
    static void collectShown(QWidget& window, QSet<QString>& titles);
};
