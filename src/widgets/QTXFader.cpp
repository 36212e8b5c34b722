/*
 * Shows a value as the edge between an empty area and a filled one below it. Touches become values
 * for setValue(), which works out the edge and moves two hidden part views to either side of it.
 * Animation steps then ask for a repaint of what moved, and draw() clips two ready-made pictures
 * to the parts' current frames. Those pictures sit in a store shared between faders and are
 * rendered by the first draw that finds a type's entry empty.
 */
#include "widgets/QTXFader.h"

#include "platform/uikit/Animation.h"
#include "platform/uikit/Autoresizing.h"
#include "widgets/FaderLook.h"
#include "widgets/QTXFadeImageTest.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int kHeightTrim = 2;

// The casts cut fractions toward zero and need numbers that fit an int, so setValue() bounds the
// edge before calling this.
QRect frameOf(double x, double y, double width, double height)
{
    return QRect(int(x), int(y), int(width), int(height));
}
} // namespace

QTXFader::QTXFader(const QRect& frame, int faderType, QWidget* parent)
    : Control(frame.adjusted(0, 0, 0, -kHeightTrim), parent)
    , minView_(new View(QRect(QPoint(0, 0), frame.size() - QSize(0, kHeightTrim)), this))
    , maxView_(new View(QRect(QPoint(0, 0), frame.size() - QSize(0, kHeightTrim)), this))
    , faderType_(faderType)
    , faderImageObject_(QTXFadeImageTest::sharedFaderImage())
{
    const int side = FaderLook::pairSide(faderType);
    shadowImage_ = side < 0 ? faderImageObject_.leftShadowImage()
        : side > 0          ? faderImageObject_.rightShadowImage()
                            : faderImageObject_.shadowImage();
    highlightImage_ = side < 0 ? faderImageObject_.leftHighlightImage()
        : side > 0             ? faderImageObject_.rightHighlightImage()
                               : faderImageObject_.highlightImage();
    // The parts only hold the two areas' frames, which draw() reads; drawn by the fader itself,
    // they stay hidden, so moving them repaints nothing by itself.
    for (View* part : {maxView_, minView_}) {
        part->setUserInteractionEnabled(false);
        part->hide();
    }
    minView_->setAutoresizingMask(
        Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight | Autoresizing::FlexibleBottomMargin);
    maxView_->setAutoresizingMask(
        Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight | Autoresizing::FlexibleTopMargin);
    setValue(100.0f);
}

void QTXFader::setFaderType(int type)
{
    faderType_ = type;
    update();
}

void QTXFader::setMinimumTrackImage(const Image& image)
{
    minimumTrackImage_ = image;
    update();
}

void QTXFader::setMaximumTrackImage(const Image& image)
{
    maximumTrackImage_ = image;
    update();
}

void QTXFader::setValue(float value, bool animated)
{
    // Stored as given, so value() reports the target while the edge is still moving. At height 200
    // and range 0..100, a value of 75 gives fraction 0.75 and edge 50: empty from 0 to 50, filled
    // from 50 to 200.
    value_ = value;
    const double h = height();
    const double range = std::fabs(double(maximumValue_) - double(minimumValue_));
    // An empty range has no inside: the fader shows full from the minimum on, else empty.
    double fraction = range > 0 ? (double(value) - minimumValue_) / range : (value >= minimumValue_ ? 1.0 : 0.0);
    // NaN or infinity has no pixel position, so it counts as empty.
    if (!std::isfinite(fraction))
        fraction = 0.0;
    // A quarter of the int range leaves room for h - empty, which exceeds h when the edge is
    // negative.
    const double limit = double(std::numeric_limits<int>::max() / 4);
    const double empty = std::clamp(std::nearbyint((1.0 - fraction) * h), -limit, limit);
    maxRect_ = frameOf(0, minView_->y(), minView_->width(), empty);
    minRect_ = frameOf(0, empty, width(), h - empty);
    // A value of 120 at height 200 puts the edge at -40; holding it at 0 lets the two parts tile
    // the control exactly.
    const double shown = std::clamp(empty, 0.0, h);
    const QRect emptyFrame = frameOf(0, 0, width(), shown);
    const QRect filledFrame = frameOf(0, shown, width(), h - shown);
    Animation(animated ? kTouchDownAnimation : 0.0)
        .frame(minView_, emptyFrame)
        .frame(maxView_, filledFrame)
        .value(this, 0.0, 1.0, [this](double) { repaintMovedStrip(); })
        .commit();
}

// Only the band between the old and the new edge of the two areas changes; an unmoved edge
// repaints nothing.
void QTXFader::repaintMovedStrip()
{
    // Compare before the stored areas are overwritten. An edge going from 50 to 80 leaves rows 50
    // to 79 in both differences. At first the stored areas are null, so both parts are repainted
    // whole.
    QRegion moved = QRegion(drawnEmptyArea_).xored(minView_->geometry());
    moved += QRegion(drawnFilledArea_).xored(maxView_->geometry());
    drawnEmptyArea_ = minView_->geometry();
    drawnFilledArea_ = maxView_->geometry();
    update(moved & rect());
}

void QTXFader::layoutSubviews()
{
    // Stays set until ensureLooks() runs in the next draw.
    isResizing_ = true;
    setValue(value_, false);
}

void QTXFader::touchesBegan(const Touches& touches)
{
    for (const Touch& touch : touches)
        takeTouch(touch, true);
}

void QTXFader::touchesMoved(const Touches& touches)
{
    for (const Touch& touch : touches)
        takeTouch(touch, false);
}

void QTXFader::takeTouch(const Touch& touch, bool animated)
{
    if (touch.tapCount != 1)
        return;
    const double h = height();
    // y grows downward, so it is subtracted from the height: y 50 of 200 gives 0.75. Clamping
    // keeps a finger dragged past an end at that end.
    const double fraction = std::clamp((h - touch.locationInView(this).y()) / h, 0.0, 1.0);
    if (!isLocked_)
        setValue(float(minimumValue_ + fraction * (maximumValue_ - minimumValue_)), animated);
    emit valueChanged();
}

void QTXFader::ensureLooks()
{
    // A reference into the shared store, so the assignment below also caches the look for other
    // faders of this type.
    Image& emptyLook = faderImageObject_.faderMinImage(faderType_);
    if (emptyLook.isNull())
        emptyLook = FaderLook::render(faderType_, size(), FaderLook::Part::Empty, shadowImage_, highlightImage_);
    minimumTrackImage_ = emptyLook;
    Image& filledLook = faderImageObject_.faderMaxImage(faderType_);
    if (filledLook.isNull())
        filledLook = FaderLook::render(faderType_, size(), FaderLook::Part::Filled, shadowImage_, highlightImage_);
    maximumTrackImage_ = filledLook;
    isResizing_ = false;
}

void QTXFader::draw(QPainter& painter)
{
    ensureLooks();
    painter.save();
    // Both pictures span the whole control and are only clipped, so a moving edge uncovers them
    // without squeezing them.
    painter.setClipRect(minView_->geometry());
    minimumTrackImage_.draw(painter, rect());
    painter.restore();
    painter.save();
    painter.setClipRect(maxView_->geometry());
    maximumTrackImage_.draw(painter, rect());
    painter.restore();
}

QPainterPath QTXFader::clipCornersToOval(float ovalWidth, float ovalHeight) const
{
    QPainterPath path;
    if (ovalWidth == 0 || ovalHeight == 0)
        path.addRect(rect());
    else
        path.addRoundedRect(rect(), ovalWidth, ovalHeight);
    return path;
}
