/*
 * Turns touches, steering steps and button presses into a pair of X/Y values, and keeps cursor
 * points in step with them. Grid percentages (gridX_, gridY_) hold where the finger or cursor is,
 * while xValue_ and yValue_ hold what the delegate is told; a Norm touch maps the first onto the
 * second through the track's ranges, and a Scrub move adds to the second directly. Values are
 * stored before the delegate is called, because positionChosen() carries none of them. Inversion
 * and lock flags are shared by the touch and drawing paths, so both must read the same ones.
 */
#include "mixer/FocusPadModel.h"

#include "mixer/FocusControlDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SixteenBitPosition.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr float kDefaultRangeHigh = 100.0f;

float percentLimited(float value)
{
    return std::clamp(value, 0.0f, FocusPadModel::kFullPercent);
}

// A range's ends in order: the smaller end is always at 0 % of the grid.
std::pair<float, float> orderedRange(std::optional<float> low, std::optional<float> high)
{
    // A missing end falls back to 0 or 100, so a track without ranges spans the full scale. Ends
    // stored backwards, such as low 80 and high 20, come back as 20 and 80.
    const float a = low.value_or(0.0f);
    const float b = high.value_or(kDefaultRangeHigh);
    return {std::min(a, b), std::max(a, b)};
}
} // namespace

FocusPadModel::FocusPadModel(TrackPtr track, QSizeF gridSize)
    : track_(std::move(track))
    , gridSize_(gridSize)
{
    // The inversion flags are copied first because pointFor() reads them when the cursor is placed
    // below.
    inverseX_ = track_->xInverseEnabled();
    inverseY_ = track_->yInverseEnabled();
    gridX_ = track_->xroughPower().value_or(kCentrePercent);
    gridY_ = track_->yroughPower().value_or(kCentrePercent);
    updateWithValues(gridX_, gridY_);
    update();
}

void FocusPadModel::update()
{
    invXSelected_ = invXSelected_ || track_->xInverseEnabled();
    invYSelected_ = invYSelected_ || track_->yInverseEnabled();
    // A track with no stored position reads as the centre, 50 / 50.
    xValue_ = track_->xroughPower().value_or(kCentrePercent);
    yValue_ = track_->yroughPower().value_or(kCentrePercent);
    // X is tested first, so a track with both axes locked shows as Lock X.
    if (track_->xAxisLocked()) {
        lockState_ = kLockX;
        lockX_ = true;
    } else if (track_->yAxisLocked()) {
        lockState_ = kLockY;
        lockY_ = true;
    }
    // A track without a control type counts as Norm. An unknown type leaves style, buttons and
    // cursor as they were, though the values above are already loaded.
    switch (track_->xyControlType().value_or(kNorm)) {
    case kNorm:
        normSelected_ = true;
        scrubSelected_ = false;
        style_ = kNorm;
        updateWithValues(xValue_, yValue_);
        break;
    case kScrub:
        normSelected_ = false;
        scrubSelected_ = true;
        style_ = kScrub;
        updateScrubPosWithValues(xValue_, yValue_);
        break;
    default:
        break;
    }
}

QPointF FocusPadModel::pointFor(float x, float y) const
{
    const double width = gridSize_.width();
    const double height = gridSize_.height();
    // Screen y grows downwards, so the plain Y axis is the one counted from the far side. On a 200
    // by 200 grid, 25 / 25 lands at (50, 150), and with both axes inverted at (150, 50).
    const double px = inverseX_ ? width * (1.0 - x / kFullPercent) : width * x / kFullPercent;
    const double py = inverseY_ ? height * y / kFullPercent : height * (1.0 - y / kFullPercent);
    return {px, py};
}

void FocusPadModel::updateWithValues(float x, float y)
{
    gridX_ = x;
    gridY_ = y;
    const QPointF point = pointFor(x, y);
    xPos_ = point.x();
    yPos_ = point.y();
}

void FocusPadModel::updateScrubPosWithValues(float x, float y)
{
    gridX_ = x;
    gridY_ = y;
    const QPointF point = pointFor(x, y);
    xScrubPos_ = point.x();
    yScrubPos_ = point.y();
}

// A point off the grid counts as the nearest edge.
void FocusPadModel::placeTouch(QPointF point)
{
    // This is the reverse of pointFor(): points back to percent, with the same inversion. Both
    // grid sides must be above zero, as they are divisors. A locked axis keeps its old cursor
    // point and percentage.
    const double width = gridSize_.width();
    const double height = gridSize_.height();
    if (!lockX_) {
        xPos_ = std::clamp(point.x(), 0.0, width);
        const float x = float(xPos_ / width * kFullPercent);
        gridX_ = inverseX_ ? kFullPercent - x : x;
    }
    if (!lockY_) {
        yPos_ = std::clamp(point.y(), 0.0, height);
        const float y = float(yPos_ / height * kFullPercent);
        gridY_ = inverseY_ ? y : kFullPercent - y;
    }
}

void FocusPadModel::touchBegan(QPointF point)
{
    mouseDown_ = true;
    // Scrub moves measure their offset from this point, and it stays put until the next touch
    // down.
    originalPoint_ = point;
    placeTouch(point);
    if (style_ == kNorm) {
        absoluteUpdate();
        return;
    }
    // The finger marker sits under the finger, wherever it is.
    xPos_ = point.x();
    yPos_ = point.y();
}

// Scrub works like a joystick: each move adds the finger's offset from where it went down,
// as a fraction of the grid side, so a finger held still changes nothing.
void FocusPadModel::touchMoved(QPointF point)
{
    mouseDown_ = true;
    placeTouch(point);
    if (style_ == kNorm) {
        absoluteUpdate();
        return;
    }
    // The offset is a fraction, yet it is added as percent points: 50 points right on a 200 wide
    // grid gives 0.25, so X climbs by 0.25 with each move event. A locked axis contributes
    // nothing.
    float deltaX = lockX_ ? 0.0f : float((point.x() - originalPoint_.x()) / gridSize_.width());
    float deltaY = lockY_ ? 0.0f : float((point.y() - originalPoint_.y()) / gridSize_.height());
    // Moving up must raise Y, while screen y falls, hence the sign change on an axis that is not
    // inverted. The zero test avoids a negative zero.
    if (deltaY != 0.0f && !inverseY_)
        deltaY = -deltaY;
    if (inverseX_)
        deltaX = -deltaX;
    relativeUpdate(deltaX, deltaY);
}

void FocusPadModel::touchEnded()
{
    mouseDown_ = false;
}

void FocusPadModel::relativeUpdate(float deltaX, float deltaY, bool steering)
{
    // The sum is limited, not the step, so 99.9 plus 0.25 stops at 100 and the excess is lost.
    xValue_ = percentLimited(xValue_ + deltaX);
    yValue_ = percentLimited(yValue_ + deltaY);
    updateScrubPosWithValues(xValue_, yValue_);
    // While steering the absolute cursor follows too.
    if (steering)
        updateWithValues(xValue_, yValue_);
    // Despite the name, the delegate receives the new totals and not the steps.
    if (delegate_)
        delegate_->changedDeltaX(xValue_, yValue_);
}

// Only a Norm touch spans the track's range.
void FocusPadModel::rangedValues()
{
    const auto [xLow, xHigh] = orderedRange(track_->xRangeLo(), track_->xRangeHi());
    const auto [yLow, yHigh] = orderedRange(track_->yRangeLo(), track_->yRangeHi());
    // With a range of 20 to 80, a grid position of 25 % gives 20 + 0.25 * 60 = 35.
    xValue_ = xLow + gridX_ / kFullPercent * (xHigh - xLow);
    yValue_ = yLow + gridY_ / kFullPercent * (yHigh - yLow);
}

void FocusPadModel::absoluteUpdate()
{
    // Without a delegate the values stay as they were; only the cursor and grid percentages have
    // moved.
    if (!delegate_)
        return;
    rangedValues();
    delegate_->positionChosen();
}

void FocusPadModel::toggleControlLock()
{
    // The button steps from unlocked to Lock X, to Lock Y and back to unlocked. Both flags are
    // derived from the one state, so after a press at most one axis is locked.
    lockState_ = LockState((lockState_ + 1) % 3);
    lockX_ = lockState_ == kLockX;
    lockY_ = lockState_ == kLockY;
    track_->setXAxisLocked(lockX_);
    track_->setYAxisLocked(lockY_);
    NotificationCenter::defaultCenter().post(NotificationName::ShowContentDidChange);
}

QString FocusPadModel::lockTitle(LockState state)
{
    switch (state) {
    case kLockX:
        return QStringLiteral("Lock X");
    case kLockY:
        return QStringLiteral("Lock Y");
    default:
        return QStringLiteral("Unlocked");
    }
}

void FocusPadModel::chooseControlType(Style style)
{
    // The values survive a change of style; what moves is the marker belonging to the new style,
    // which may have gone stale while the other was in use.
    normSelected_ = style == kNorm;
    scrubSelected_ = style == kScrub;
    style_ = style;
    if (style == kScrub)
        updateScrubPosWithValues(xValue_, yValue_);
    else
        updateWithValues(xValue_, yValue_);
    track_->setXyControlType(int(style));
    NotificationCenter::defaultCenter().post(NotificationName::ShowContentDidChange);
}

// The number flips to 100 minus it while the cursor stays where it is.
void FocusPadModel::toggleAxisInverse(Axis axis)
{
    const int type = track_->xyControlType().value_or(kNorm);
    if (type == kNorm || type == kScrub) {
        // This must run before the flip: it loads the grid percentages from the current values and
        // places the marker under the old direction.
        if (type == kScrub)
            updateScrubPosWithValues(xValue_, yValue_);
        if (axis == kAxisX) {
            invXSelected_ = !invXSelected_;
            inverseX_ = invXSelected_;
            track_->setXInverseEnabled(invXSelected_);
            // Flipping both the number and the direction cancels out on screen. On a 200 wide
            // grid, 30 sits at 60; after the flip 70 on the inverted axis sits at 200 * (1 - 0.7)
            // = 60 again.
            gridX_ = kFullPercent - gridX_;
            xValue_ = gridX_;
        } else {
            invYSelected_ = !invYSelected_;
            inverseY_ = invYSelected_;
            track_->setYInverseEnabled(invYSelected_);
            gridY_ = kFullPercent - gridY_;
            yValue_ = gridY_;
        }
        if (delegate_ && type == kNorm)
            delegate_->positionChosen();
        else if (delegate_)
            delegate_->changedDeltaX(xValue_, yValue_);
    }
    postOutputChange();
}

void FocusPadModel::resetPosition()
{
    // Both axes go to the centre, locked or not, and the values are set before the delegate is
    // told.
    updateWithValues(kCentrePercent, kCentrePercent);
    xValue_ = gridX_;
    yValue_ = gridY_;
    if (delegate_)
        delegate_->positionChosen();
    if (style_ == kScrub)
        updateScrubPosWithValues(xValue_, yValue_);
    postOutputChange();
}

void FocusPadModel::okUp()
{
    if (!delegate_ || !delegate_->answersPositionChosenTappedOk())
        return;
    // The values are worked out again from the grid percentages, so that the host finds them ready
    // when it is told of the OK.
    rangedValues();
    delegate_->positionChosenTappedOk(true);
}

void FocusPadModel::cancelUp()
{
    if (delegate_ && delegate_->answersPositionChosenTappedOk())
        delegate_->positionChosenTappedOk(false);
}

int FocusPadModel::rawValue(float percent, int fixtureType)
{
    if (fixtureType == kXY16BitType)
        return SixteenBitPosition::of(percent);
    const float fullScale = float(k8BitFullScale);
    // Rounding turns 50 % (127.5) into 128 and 30 % (76.5) into 76. Types other than the 16-bit
    // one use this 8-bit scale.
    return int(std::nearbyint(std::clamp(percent * fullScale / kFullPercent, 0.0f, fullScale)));
}

QString FocusPadModel::valuesText(bool raw) const
{
    // The raw readout follows this model's own values, while the percentages come from the track
    // and so change once the host has written them. The cast drops decimals: 49.9 shows as 49.
    if (raw) {
        const int type = track_->fixtureType().value_or(kXY8BitType);
        return QStringLiteral("%1 / %2").arg(rawValue(xValue_, type)).arg(rawValue(yValue_, type));
    }
    return QStringLiteral("%1 / %2")
        .arg(int(track_->xroughPower().value_or(kCentrePercent)))
        .arg(int(track_->yroughPower().value_or(kCentrePercent)));
}

void FocusPadModel::postOutputChange() const
{
    NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange);
}
