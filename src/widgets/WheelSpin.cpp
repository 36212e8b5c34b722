#include "widgets/WheelSpin.h"

#include "platform/uikit/Animation.h"
#include "platform/uikit/ScreenTime.h"

#include <algorithm>
#include <cmath>

WheelSpin::WheelSpin(int rows, double rowHeight, Listener listener)
    : rows_(std::max(rows, 1))
    , rowHeight_(rowHeight)
    , listener_(std::move(listener))
{
}

int WheelSpin::row() const
{
    return int(std::lround(position_));
}

double WheelSpin::clamped(double position) const
{
    return std::clamp(position, 0.0, double(rows_ - 1));
}

void WheelSpin::setRow(int row)
{
    timer_.stop();
    position_ = clamped(row);
}

void WheelSpin::dragBegan(double y)
{
    timer_.stop();
    dragStartY_ = y;
    dragStartPosition_ = position_;
    sampleTime_ = lastMoveTime_ = ScreenTime::now();
    samplePosition_ = lastMovePosition_ = position_;
}

double WheelSpin::draggedTo(double y) const
{
    return clamped(dragStartPosition_ + (dragStartY_ - y) / rowHeight_);
}

void WheelSpin::dragMoved(double y)
{
    position_ = draggedTo(y);
    const double now = ScreenTime::now();
    // The speed at release counts only the last moments of the drag.
    if (now - sampleTime_ > kSpeedWindow) {
        sampleTime_ = lastMoveTime_;
        samplePosition_ = lastMovePosition_;
    }
    lastMoveTime_ = now;
    lastMovePosition_ = position_;
    listener_.moved();
}

// The speed of the finger's last moves. One that rested before letting go, or moves that took
// no time at all, throw nothing.
double WheelSpin::releaseSpeed(double now) const
{
    const double elapsed = lastMoveTime_ - sampleTime_;
    if (elapsed <= 0.0 || now - lastMoveTime_ > kSpeedWindow)
        return 0.0;
    return std::clamp((lastMovePosition_ - samplePosition_) / elapsed, -kMaxSpeed, kMaxSpeed);
}

// The wheel comes to rest on the row nearest to where its speed would carry it.
void WheelSpin::dragEnded(double y)
{
    position_ = draggedTo(y);
    const double speed = releaseSpeed(ScreenTime::now());
    const double coast = std::copysign(speed * speed / (2 * kDeceleration), speed);
    spinTo(int(std::lround(clamped(position_ + coast))));
}

void WheelSpin::spinBy(int rows)
{
    timer_.stop();
    spinTo(int(std::lround(clamped(row() + rows))));
}

// An even slowdown that ends exactly on the target: the starting speed follows from the
// distance.
void WheelSpin::spinTo(int target)
{
    spinFrom_ = position_;
    spinTarget_ = target;
    const double distance = std::abs(target - spinFrom_);
    if (distance == 0.0 || Animation::durationsZero()) {
        land();
        return;
    }
    spinSpeed_ = std::sqrt(2 * kDeceleration * distance);
    spinDuration_ = spinSpeed_ / kDeceleration;
    spinStart_ = ScreenTime::now();
    timer_.start(kFramePeriod, true, [this] { step(); });
}

void WheelSpin::step()
{
    const double t = ScreenTime::now() - spinStart_;
    if (t >= spinDuration_) {
        land();
        return;
    }
    const double travelled = spinSpeed_ * t - kDeceleration * t * t / 2;
    position_ = spinFrom_ + std::copysign(travelled, spinTarget_ - spinFrom_);
    listener_.moved();
}

void WheelSpin::land()
{
    timer_.stop();
    position_ = spinTarget_;
    listener_.moved();
    listener_.landed(spinTarget_);
}
