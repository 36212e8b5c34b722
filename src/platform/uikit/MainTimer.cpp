/*
 * Runs on either a QTimer or a manual clock, chosen at each start(); both ways end in fire(),
 * which does nothing once active_ is false.
 */
#include "platform/uikit/MainTimer.h"

#include "platform/foundation/NumberValue.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/ScreenTime.h"

#include <cmath>

MainTimer::MainTimer(QObject* parent)
    : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { fire(); });
}

MainTimer::~MainTimer()
{
    stop();
}

void MainTimer::start(double intervalSeconds, bool repeats, std::function<void()> fire)
{
    // Leaves the previous clock before another may be chosen.
    stop();
    fire_ = std::move(fire);
    interval_ = intervalSeconds;
    repeats_ = repeats;
    active_ = true;
    clock_ = ManualScreenTime::active();
    if (clock_) {
        dueTime_ = clock_->now() + interval_;
        clock_->add(this);
        return;
    }
    timer_.setSingleShot(!repeats);
    timer_.start(NumberValue::saturatedInt(std::round(interval_ * 1000.0)));
}

void MainTimer::stop()
{
    active_ = false;
    timer_.stop();
    if (clock_)
        clock_->remove(this);
    clock_ = nullptr;
}

void MainTimer::fireFromClock()
{
    // Counting from the last due time avoids drift, and doing it before the callback leaves a
    // restart's new due time untouched.
    if (repeats_)
        dueTime_ += interval_;
    fire();
}

void MainTimer::clockGone()
{
    // The clock is going away, so it is forgotten without calling remove() on it.
    clock_ = nullptr;
    active_ = false;
}

void MainTimer::fire()
{
    if (!active_)
        return;
    // A one-shot stops before its callback, so a start() made inside the callback stays in force.
    if (!repeats_)
        stop();
    // The callback may stop, restart or delete this timer; keep it alive for the call only.
    auto callback = fire_;
    callback();
}
