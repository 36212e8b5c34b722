/*
 * Recomputes child frames when a parent changes size, following a bit mask kept on each child as a
 * dynamic property. layoutChildren() walks the direct children and passes those with a mask to
 * resized(), which treats the two axes separately. Each axis is cut into leading margin, size and
 * trailing margin, and distribute() shares the change among the flexible parts.
 */
#include "platform/uikit/Autoresizing.h"

#include "platform/uikit/View.h"

#include <QVariant>
#include <QWidget>

#include <array>
#include <cmath>

namespace {
constexpr const char* maskProperty = "ostrellaAutoresizingMask";

// Splits `delta` over the three parts of one axis (margin, size, margin), the flexible ones
// in proportion to their sizes; returns the new sizes of the first margin and of the size.
std::array<int, 2> distribute(std::array<int, 3> parts, std::array<bool, 3> flexible, int delta)
{
    double total = 0;
    int flexibleCount = 0;
    for (int i = 0; i < 3; ++i) {
        if (flexible[i]) {
            total += parts[i];
            ++flexibleCount;
        }
    }
    if (flexibleCount == 0 || delta == 0)
        return {parts[0], parts[1]};
    std::array<double, 3> share{};
    for (int i = 0; i < 3; ++i) {
        // A total of zero or less, possible when a child overhangs its parent, gives no usable
        // proportions, so the flexible parts share equally.
        if (flexible[i])
            share[i] = total > 0 ? parts[i] / total : 1.0 / flexibleCount;
    }
    // Parts 20, 60, 20 with the first two flexible and a delta of 40 have shares 0.25 and 0.75,
    // giving 30 and 90; the last margin stays 20.
    const double leading = parts[0] + delta * share[0];
    const double size = parts[1] + delta * share[1];
    const int leadingRounded = static_cast<int>(std::lround(leading));
    // Rounds the far edge rather than the size, so the edge is rounded only once: 10.5 and 20.5
    // give 11 and 31 - 11 = 20, where separate rounding would put the edge at 32.
    return {leadingRounded, static_cast<int>(std::lround(leading + size)) - leadingRounded};
}
} // namespace

void Autoresizing::setMask(QWidget* widget, int mask)
{
    widget->setProperty(maskProperty, mask);
}

int Autoresizing::mask(const QWidget* widget)
{
    // A widget that was never given a mask has no such property, which reads as 0, the same as
    // None.
    return widget->property(maskProperty).toInt();
}

QRect Autoresizing::resized(const QRect& frame, int mask, const QSize& oldParentSize, const QSize& newParentSize)
{
    const auto horizontal = distribute({frame.x(), frame.width(), oldParentSize.width() - frame.x() - frame.width()},
        {bool(mask & FlexibleLeftMargin), bool(mask & FlexibleWidth), bool(mask & FlexibleRightMargin)},
        newParentSize.width() - oldParentSize.width());
    const auto vertical = distribute({frame.y(), frame.height(), oldParentSize.height() - frame.y() - frame.height()},
        {bool(mask & FlexibleTopMargin), bool(mask & FlexibleHeight), bool(mask & FlexibleBottomMargin)},
        newParentSize.height() - oldParentSize.height());
    return QRect(horizontal[0], vertical[0], horizontal[1], vertical[1]);
}

void Autoresizing::layoutChildren(QWidget* parent, const QSize& oldSize, const QSize& newSize, const QObject* except)
{
    if (!oldSize.isValid() || oldSize == newSize)
        return;
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow() || child == except)
            continue;
        const int rules = mask(widget);
        if (rules != None)
            View::setFrameOf(widget, resized(widget->geometry(), rules, oldSize, newSize));
    }
}
