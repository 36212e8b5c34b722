/*
 * Keeps a list of segments and works out their rectangles on demand from the set widths and the
 * control's current width, so painting and hit testing share one layout. A press is remembered in
 * beginTracking and compared with the release in endTracking, which alone emits valueChanged. The
 * selected and pressed indices use kNoSegment when there is none, and the range checks treat it
 * like any other index outside the list.
 */
#include "platform/uikit/SegmentedControl.h"

#include "platform/uikit/Fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <numeric>

namespace {
constexpr double kCornerRadius = 5.0;
constexpr int kTitleSize = 12;
} // namespace

SegmentedControl::SegmentedControl(QWidget* parent)
    : Control(QRect(0, 0, 0, kHeight), parent)
{
}

void SegmentedControl::insertSegment(const Image& image, int index)
{
    // An index outside the list is pulled to the nearest end: with three segments, 10 appends and
    // -1 inserts at the front.
    const auto at = segments_.begin() + std::clamp(index, 0, numberOfSegments());
    segments_.insert(at, Segment{image, {}, 0.0, true});
    update();
}

void SegmentedControl::insertSegment(const QString& title, int index)
{
    const auto at = segments_.begin() + std::clamp(index, 0, numberOfSegments());
    segments_.insert(at, Segment{{}, title, 0.0, true});
    update();
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    // An index outside the list, kNoSegment included, clears the selection.
    selected_ = index >= 0 && index < numberOfSegments() ? index : kNoSegment;
    update();
}

void SegmentedControl::setWidth(double width, int segment)
{
    if (segment < 0 || segment >= numberOfSegments())
        return;
    segments_[size_t(segment)].width = width;
    update();
}

double SegmentedControl::widthForSegment(int segment) const
{
    return segment >= 0 && segment < numberOfSegments() ? segments_[size_t(segment)].width : 0.0;
}

void SegmentedControl::setEnabled(bool enabled, int segment)
{
    if (segment < 0 || segment >= numberOfSegments())
        return;
    segments_[size_t(segment)].enabled = enabled;
    update();
}

bool SegmentedControl::isEnabledForSegment(int segment) const
{
    // The range test comes first, so kNoSegment yields false; both tracking methods rely on that.
    return segment >= 0 && segment < numberOfSegments() && segments_[size_t(segment)].enabled;
}

void SegmentedControl::setTintColor(const QColor& tint)
{
    tint_ = tint;
    update();
}

void SegmentedControl::sizeToFit()
{
    // Segments with a width of 0 add nothing here, and the sum loses its fraction: 80.5 and 60.25
    // give 140.
    const double total = std::accumulate(segments_.begin(), segments_.end(), 0.0,
        [](double sum, const Segment& segment) { return sum + segment.width; });
    resize(int(total), height());
}

QRect SegmentedControl::rectForSegment(int segment) const
{
    if (segment < 0 || segment >= numberOfSegments())
        return {};
    // First find what the set widths leave over, then walk to the segment. In a control 300 wide
    // with widths 100, 0 and 0, two segments share 200, so the last one starts at 200 and is 100
    // wide.
    double fixed = 0.0;
    int shared = 0;
    for (const Segment& each : segments_) {
        fixed += each.width;
        shared += each.width <= 0.0 ? 1 : 0;
    }
    // When the set widths already exceed the control, the sharing segments get 0 instead of a
    // negative width.
    const double sharedWidth = shared ? std::max(0.0, (width() - fixed) / shared) : 0.0;
    double left = 0.0;
    for (int i = 0; i < segment; ++i)
        left += segments_[size_t(i)].width > 0.0 ? segments_[size_t(i)].width : sharedWidth;
    const double own = segments_[size_t(segment)].width > 0.0 ? segments_[size_t(segment)].width : sharedWidth;
    // Positions are summed as doubles and cut to whole pixels only here, so the rounding does not
    // build up from segment to segment.
    return QRect(int(left), 0, int(own), height());
}

int SegmentedControl::segmentAt(const QPoint& point) const
{
    for (int i = 0; i < numberOfSegments(); ++i) {
        if (rectForSegment(i).contains(point))
            return i;
    }
    return kNoSegment;
}

bool SegmentedControl::beginTracking(const Touch& touch)
{
    pressed_ = segmentAt(touch.locationInView(this).toPoint());
    return isEnabledForSegment(pressed_);
}

void SegmentedControl::endTracking(const Touch& touch)
{
    const int tapped = segmentAt(touch.locationInView(this).toPoint());
    // Compared before pressed_ is reset below. The enabled test also rejects a press and release
    // that both missed the segments, where the two indices are equal.
    const bool tappedPressed = tapped == pressed_ && isEnabledForSegment(tapped);
    pressed_ = kNoSegment;
    // update() only schedules the paint, which therefore shows the selection as it stands after
    // the lines below.
    update();
    // Tapping the segment that is already selected sends nothing, except in a momentary control,
    // where each tap counts.
    if (!tappedPressed || (!momentary_ && tapped == selected_))
        return;
    // A momentary control holds the index just while the signal is delivered. Directly connected
    // handlers can read it from selectedSegmentIndex(); a queued one would find kNoSegment.
    selected_ = tapped;
    emit valueChanged();
    if (momentary_)
        selected_ = kNoSegment;
}

void SegmentedControl::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel outline on the pixel grid, so it stays sharp and
    // inside the widget.
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(outline, kCornerRadius, kCornerRadius);
    painter.setClipPath(shape);
    for (int i = 0; i < numberOfSegments(); ++i) {
        const QRectF area = rectForSegment(i);
        const bool down = i == selected_ || i == pressed_;
        // With the default tint of 51, a raised segment runs from 102 down to 51, and a selected
        // or pressed one from about 17 to 32.
        QLinearGradient fill(area.topLeft(), area.bottomLeft());
        // The selected segment sits in, darker and without the highlight at its top.
        fill.setColorAt(0, down ? tint_.darker(300) : tint_.lighter(200));
        fill.setColorAt(1, down ? tint_.darker(160) : tint_);
        painter.fillRect(area, fill);
        const Segment& segment = segments_[size_t(i)];
        painter.setOpacity(segment.enabled && isEnabled() ? 1.0 : kDisabledOpacity);
        if (!segment.image.isNull()) {
            const QSizeF size = segment.image.size();
            segment.image.drawAt(painter, area.center() - QPointF(size.width() / 2, size.height() / 2));
        } else {
            painter.setPen(Qt::white);
            painter.setFont(Fonts::boldSystem(kTitleSize));
            painter.drawText(area, Qt::AlignCenter, segment.title);
        }
        // Restored so that the divider and the next segment's fill are not dimmed by a disabled
        // segment.
        painter.setOpacity(1.0);
        if (i > 0) {
            painter.setPen(QColor(10, 10, 12));
            painter.drawLine(area.topLeft(), area.bottomLeft());
        }
    }
    // The outline straddles the clip path, so leaving the clip on would cut away its outer half.
    painter.setClipping(false);
    painter.setPen(QPen(QColor(10, 10, 12), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}
