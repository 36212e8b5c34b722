/*
 * Keeps the row's offset, counted in tiles, and moves it by touch, by timer or by remote
 * scrolling. A touch runs from touchBegan through touchMoved to touchEnded, which either reports a
 * tap or starts a coast calculated to stop on a whole tile. Coasting and code-driven moves share
 * one timer and startOff_, so starting one ends the other; remote scrolling has its own timer for
 * the final snap. Movement is clamped to the row, and the listener is told to redraw and which
 * tile is in the middle.
 */
#include "cues/CoverFlowMotion.h"

#include "platform/uikit/ScreenTime.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTilesAcross = 10.0;
constexpr double kMaxSpeed = 10.0;
constexpr double kMaxSpeedVertical = 5.0;
constexpr int kTapSlop = 2;
constexpr double kLongMoveDistance = 3.0;
// Timers fire on sums of their period; a hair of tolerance keeps the due snap from being missed.
constexpr double kTimeTolerance = 1e-9;
} // namespace

CoverFlowMotion::CoverFlowMotion(Listener listener)
    : listener_(std::move(listener))
{
}

double CoverFlowMotion::position(QPointF point, double width)
{
    // Converts x to tiles from the middle: with a width of 1000, x = 500 gives 0 and x = 750 gives
    // 2.5. A view with no width gives 0 instead of dividing by it.
    if (width <= 0.0)
        return 0.0;
    return point.x() / width * kTilesAcross - kTilesAcross / 2;
}

// An empty row still has a valid offset (0), so nothing divides or indexes by its size.
double CoverFlowMotion::clamped(double offset) const
{
    const int last = std::max(0, listener_.count() - 1);
    return std::clamp(offset, 0.0, double(last));
}

void CoverFlowMotion::report()
{
    listener_.indexChanged(middleIndex());
}

void CoverFlowMotion::touchBegan(QPointF point, double width)
{
    startPos_ = position(point, width);
    // Taken before endAnimation rounds offset_, so a row caught at 2.4 is dragged on from 2.4, not
    // from 2.
    startOff_ = offset_;
    touchIsTap_ = true;
    startTouch_ = point;
    startTime_ = ScreenTime::now();
    lastPos_ = startPos_;
    endAnimation();
}

void CoverFlowMotion::touchMoved(QPointF point, double width)
{
    if (touchIsTap_) {
        const QPointF moved = point - startTouch_;
        // The cast drops the fraction, so a move of 2.9 still counts as a tap and 3 starts a drag.
        // Once touchIsTap_ is false, coming back to the start does not make it a tap again.
        if (int(std::abs(moved.x())) <= kTapSlop && int(std::abs(moved.y())) <= kTapSlop)
            return;
        touchIsTap_ = false;
    }
    const double pos = position(point, width);
    offset_ = clamped(startPos_ - pos + startOff_);
    listener_.redraw();
    const double now = ScreenTime::now();
    // Moves the speed sample on about every 0.2 s, so the release speed reflects the end of the
    // drag and not its average.
    if (now - startTime_ > 0.2) {
        startTime_ = now;
        lastPos_ = pos;
    }
    report();
}

bool CoverFlowMotion::touchEnded(QPointF point, double width)
{
    if (touchIsTap_)
        return true;
    const double pos = position(point, width);
    // startOff_ stays unclamped as the base of the coast; only the offset shown is held to the
    // row.
    startOff_ += startPos_ - pos;
    offset_ = clamped(startOff_);
    // A release in the same instant as the last sample has no measurable speed.
    const double elapsed = ScreenTime::now() - startTime_;
    const double limit = vertical_ ? kMaxSpeedVertical : kMaxSpeed;
    const double speed = elapsed > 0.0 ? std::clamp((lastPos_ - pos) / elapsed, -limit, limit) : 0.0;
    startCoasting(speed);
    return false;
}

int CoverFlowMotion::tappedIndex() const
{
    return int(std::floor(offset_ + 0.01));
}

void CoverFlowMotion::toggleSelection(int index)
{
    selectedIndex_ = selectedIndex_ == index ? -1 : index;
    listener_.redraw();
}

void CoverFlowMotion::startCoasting(double speed)
{
    endAnimation();
    // Braking from speed v covers v * v / 20 tiles. From 2.3 at speed 5 that is 1.25, so the stop
    // rounds from 3.55 to tile 4; the start speed is then recalculated for the 1.7 tiles to go,
    // about 5.83, and the run lasts 0.583 s. At speed 0 the row just settles on the nearest tile.
    const double distance = std::copysign(speed * speed / (2 * kDeceleration), speed);
    const double stop = std::floor(startOff_ + distance + 0.5);
    startSpeed_ = std::sqrt(2 * kDeceleration * std::abs(stop - startOff_));
    if (stop < startOff_)
        startSpeed_ = -startSpeed_;
    runDelta_ = std::abs(startSpeed_) / kDeceleration;
    startTime_ = ScreenTime::now();
    timer_.start(kTimerPeriod, true, [this] { driveCoasting(); });
}

void CoverFlowMotion::driveCoasting()
{
    const double elapsed = ScreenTime::now() - startTime_;
    // The last step may fall just short of the stop; endAnimation rounds it onto the tile.
    if (elapsed >= runDelta_)
        endAnimation();
    else
        updateCoasting(elapsed);
}

void CoverFlowMotion::updateCoasting(double elapsed)
{
    const double t = std::min(elapsed, runDelta_);
    const double travelled = std::abs(startSpeed_) * t - kDeceleration / 2 * t * t;
    offset_ = clamped(startSpeed_ < 0 ? startOff_ - travelled : startOff_ + travelled);
    listener_.redraw();
    report();
}

void CoverFlowMotion::endAnimation()
{
    if (timer_.isActive()) {
        offset_ = clamped(std::floor(offset_ + 0.5));
        listener_.redraw();
        timer_.stop();
    }
    report();
}

void CoverFlowMotion::animateToIndex(int index, bool shouldSelect)
{
    startOff_ = offset_;
    goToIndex_ = index;
    // Whole tiles only: a distance of 3.9 counts as 3 and takes the short move, 4 takes the long
    // one.
    const double distance = std::trunc(std::abs(index - startOff_));
    beginCodeAnimation(distance > kLongMoveDistance ? kLongMove : kShortMove);
    if (shouldSelect)
        selectedIndex_ = index;
}

void CoverFlowMotion::beginCodeAnimation(double duration)
{
    endAnimation();
    // Counted in timer ticks, not clock time: 0.4 gives 12 frames, and 0.15 gives 4.5, so frames 0
    // to 4 are drawn and the next tick ends the move.
    numberOfFrames_ = duration * kFramesPerSecond;
    currentFrame_ = 0;
    timer_.start(kTimerPeriod, true, [this] { driveCodeAnimation(); });
}

void CoverFlowMotion::driveCodeAnimation()
{
    if (currentFrame_ >= numberOfFrames_) {
        endCodeAnimation();
        return;
    }
    const float span = float(goToIndex_ - startOff_);
    offset_ = clamped(startOff_ + currentFrame_ / numberOfFrames_ * span);
    listener_.redraw();
    report();
    currentFrame_ += 1;
}

void CoverFlowMotion::endCodeAnimation()
{
    if (timer_.isActive()) {
        offset_ = clamped(goToIndex_);
        listener_.redraw();
        timer_.stop();
    }
    report();
}

void CoverFlowMotion::scrollWithOffset(float fraction, bool shouldSelect)
{
    lastScrollTime_ = ScreenTime::now();
    offset_ = clamped(float(fraction * float(std::max(0, listener_.count() - 1))));
    shouldSelectScroll_ = shouldSelect;
    if (shouldSelect)
        selectedIndex_ = int(std::floor(offset_ + 0.5));
    listener_.redraw();
    report();
    scrollTimer_.stop();
    scrollTimer_.start(kSnapDelay, false, [this] { checkScrolling(); });
}

void CoverFlowMotion::checkScrolling()
{
    if (ScreenTime::now() - lastScrollTime_ >= kSnapDelay - kTimeTolerance) {
        offset_ = std::nearbyint(float(offset_));
        // Set again because the two roundings differ on halves: six tiles at fraction 0.5 give
        // 2.5, which selects 3 while scrolling but snaps to 2 here.
        if (shouldSelectScroll_)
            selectedIndex_ = int(offset_);
        listener_.redraw();
    }
    scrollTimer_.stop();
}
