#pragma once

#include <QRect>
#include <QSize>

class QObject;
class QWidget;

// Resizing rules a parent view applies to its children when its own size changes: each
// flexible part (left margin, width, right margin; top margin, height, bottom margin) takes
// a share of the size change in proportion to its current size (equal shares when all of
// them are zero); fixed parts keep their size.
class Autoresizing {
public:
    enum Mask {
        None = 0,
        FlexibleLeftMargin = 1 << 0,
        FlexibleWidth = 1 << 1,
        FlexibleRightMargin = 1 << 2,
        FlexibleTopMargin = 1 << 3,
        FlexibleHeight = 1 << 4,
        FlexibleBottomMargin = 1 << 5,
    };

    // Works on any widget; the rule is kept with the widget.
    static void setMask(QWidget* widget, int mask);
    static int mask(const QWidget* widget);

    static QRect resized(const QRect& frame, int mask, const QSize& oldParentSize, const QSize& newParentSize);
    // Applies the rules of every direct child widget (but `except`).
    static void layoutChildren(
        QWidget* parent, const QSize& oldSize, const QSize& newSize, const QObject* except = nullptr);
};
