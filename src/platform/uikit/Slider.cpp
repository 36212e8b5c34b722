/*
 * Derives the thumb's position from the value, and during a drag turns the finger's position back
 * into a value. Both directions use the same travel, the width less the thumb's width, so the
 * thumb stays under the finger. Value changes go through setValue, which clamps them to the range
 * and asks for a repaint. The tracking methods emit valueChanged; setValue does not.
 */
#include "platform/uikit/Slider.h"

#include "platform/uikit/Animation.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kDefaultThumb = 23.0;
constexpr double kDefaultTrackHeight = 9.0;
constexpr double kTrackInset = 2.0;
constexpr double kThumbGrabMargin = 10.0;
constexpr double kAnimatedValueDuration = 0.2;
} // namespace

Slider::Slider(QWidget* parent)
    : Control(parent)
{
}

Slider::Slider(const QRect& frame, QWidget* parent)
    : Control(frame, parent)
{
}

void Slider::setValue(float value, bool animated)
{
    // std::clamp needs its bounds in order, so they are sorted here in case the minimum lies above
    // the maximum, as it can while the two are being set one after the other.
    const float clamped = std::clamp(value, std::min(minimum_, maximum_), std::max(minimum_, maximum_));
    if (!animated) {
        value_ = clamped;
        update();
        return;
    }
    // The steps write value_ itself, so value() returns intermediate values until the animation
    // ends.
    Animation(kAnimatedValueDuration)
        .value(this, value_, clamped,
            [this](double v) {
                value_ = float(v);
                update();
            })
        .commit();
}

void Slider::setMinimumValue(float value)
{
    minimum_ = value;
    // Pulls the current value into the new range: after the maximum drops to 0.5, a value of 0.8
    // becomes 0.5.
    setValue(value_);
}

void Slider::setMaximumValue(float value)
{
    maximum_ = value;
    setValue(value_);
}

void Slider::setMinimumTrackImage(const Image& image)
{
    minimumTrack_ = image;
    update();
}

void Slider::setMaximumTrackImage(const Image& image)
{
    maximumTrack_ = image;
    update();
}

// State 0 sets the normal thumb; any other state sets the highlighted one.
void Slider::setThumbImage(const Image& image, int state)
{
    (state == 0 ? thumb_ : highlightedThumb_) = image;
    update();
}

QSizeF Slider::thumbSize() const
{
    // The normal thumb alone sets the size, so the layout does not shift when the highlighted
    // image appears.
    return thumb_.isNull() ? QSizeF(kDefaultThumb, kDefaultThumb) : QSizeF(thumb_.size());
}

void Slider::resizeEvent(QResizeEvent* event)
{
    const int needed = int(std::ceil(thumbSize().height()));
    if (height() < needed) {
        // A frame 10 high at y = 100 with the default thumb becomes 23 high at y = 94. The new
        // geometry brings its own resize event, which passes the height test and reaches Control,
        // so this one stops here.
        setGeometry(x(), y() - (needed - height()) / 2, width(), needed);
        return;
    }
    Control::resizeEvent(event);
}

QRectF Slider::trackRect() const
{
    const double height = minimumTrack_.isNull() ? kDefaultTrackHeight : minimumTrack_.height();
    return {kTrackInset, (this->height() - height) / 2, width() - 2 * kTrackInset, height};
}

QRectF Slider::thumbRect() const
{
    const QSizeF size = thumbSize();
    const double range = maximum_ - minimum_;
    // An empty range puts the thumb at the left end instead of dividing by zero.
    const double fraction = range == 0 ? 0.0 : (value_ - minimum_) / range;
    // At width 200 the default thumb travels 177, so the middle of the range puts its left edge at
    // 88.5.
    const double travel = width() - size.width();
    return {travel * fraction, (height() - size.height()) / 2, size.width(), size.height()};
}

float Slider::valueForX(double x) const
{
    const double travel = width() - thumbSize().width();
    // Positions past either end give the end values, and a slider no wider than its thumb gives
    // the minimum.
    const double fraction = travel <= 0 ? 0.0 : std::clamp(x / travel, 0.0, 1.0);
    return float(minimum_ + fraction * (maximum_ - minimum_));
}

bool Slider::beginTracking(const Touch& touch)
{
    const QPointF point = touch.locationInView(this);
    // The margin turns the default thumb into a 43 x 43 target. A press elsewhere on the track is
    // refused and leaves the value alone.
    const QRectF grab = thumbRect().adjusted(-kThumbGrabMargin, -kThumbGrabMargin, kThumbGrabMargin, kThumbGrabMargin);
    if (!grab.contains(point))
        return false;
    // Remembers where on the thumb the finger landed, so the first move does not make the thumb
    // jump to the finger.
    grabOffset_ = point.x() - thumbRect().x();
    return true;
}

bool Slider::continueTracking(const Touch& touch)
{
    const float before = value_;
    setValue(valueForX(touch.locationInView(this).x() - grabOffset_));
    // Compared after clamping, so dragging on past an end sends no further signals.
    if (continuous_ && value_ != before)
        emit valueChanged();
    return true;
}

void Slider::endTracking(const Touch&)
{
    // Without continuous updates this is the one signal of the drag, sent even if the value ended
    // where it began.
    if (!continuous_)
        emit valueChanged();
}

void Slider::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    const QRectF thumb = thumbRect();
    // The two parts of the track meet at the thumb's centre, where the thumb covers the seam.
    const double split = thumb.center().x();
    if (minimumTrack_.isNull() || maximumTrack_.isNull()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 90, 200));
        painter.drawRoundedRect(QRectF(track.left(), track.top(), split - track.left(), track.height()), 4, 4);
        painter.setBrush(QColor(200, 200, 200));
        painter.drawRoundedRect(QRectF(split, track.top(), track.right() - split, track.height()), 4, 4);
    } else {
        painter.save();
        // Both images are drawn over the full track and clipped at the split, so their ends and
        // scaling stay put while the thumb moves.
        painter.setClipRect(QRectF(0, 0, split, height()));
        minimumTrack_.draw(painter, track);
        painter.setClipRect(QRectF(split, 0, width() - split, height()));
        maximumTrack_.draw(painter, track);
        painter.restore();
    }
    const Image& knob = isHighlighted() && !highlightedThumb_.isNull() ? highlightedThumb_ : thumb_;
    if (knob.isNull()) {
        painter.setPen(QPen(QColor(120, 120, 120), 1));
        painter.setBrush(Qt::white);
        painter.drawEllipse(thumb.adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
        knob.draw(painter, thumb);
    }
}
