/*
 * Gathers two sets of control titles that can be compared: those a manual's HTML marks, and those
 * a window's visible widgets carry.
 */
#include "ManualControlTitles.h"

#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/SegmentedControl.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

QStringList ManualControlTitles::namedIn(const QString& html)
{
    // The lazy match stops at the nearest closing tag, so "<kbd>Add</kbd> or <kbd>Edit</kbd>"
    // gives two titles, not one long one.
    static const QRegularExpression kMarked(QStringLiteral("<kbd>(.*?)</kbd>"));
    QStringList titles;
    for (auto match = kMarked.globalMatch(html); match.hasNext();) {
        // The title as the reader sees it, entities and all.
        const QString title = QTextDocumentFragment::fromHtml(match.next().captured(1)).toPlainText();
        // A linear search keeps the manual's order, which a set would lose.
        if (!titles.contains(title))
            titles << title;
    }
    return titles;
}

void ManualControlTitles::collectShown(QWidget& window, QSet<QString>& titles)
{
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // A widget inside a hidden parent also counts as not visible, so the window must be shown
        // before this call.
        if (!widget->isVisible())
            continue;
        if (const auto* button = qobject_cast<const Button*>(widget))
            titles.insert(button->currentTitle());
        else if (const auto* label = qobject_cast<const Label*>(widget))
            titles.insert(label->text());
        else if (const auto* segments = qobject_cast<const SegmentedControl*>(widget))
            for (int segment = 0; segment < segments->numberOfSegments(); ++segment)
                titles.insert(segments->titleForSegmentAtIndex(segment));
    }
}
