#pragma once

#include "platform/foundation/Clock.h"

#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

// A timer on the event loop of the thread that schedules it (the main loop, normally).
// Like the platform's timers, a scheduled timer stays alive until it is invalidated (a
// one-shot timer invalidates itself after it has fired), whether or not its caller keeps the
// handle. A repeating timer keeps to its grid of deadlines: a late tick does not delay the
// next ones, and ticks missed while the loop was busy are skipped, not bunched.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    // Precise for frame-rate timers; coarse ones may fire a few per cent late.
    enum class Precision { Coarse, Precise };
    using Callback = std::function<void(Timer&)>;

    static std::shared_ptr<Timer> scheduledTimer(
        double seconds, bool repeats, Callback callback, Precision precision = Precision::Coarse);
    static std::shared_ptr<Timer> scheduledTimer(
        double seconds, bool repeats, std::function<void()> callback, Precision precision = Precision::Coarse);

    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool isValid() const { return valid_; }
    // Stops the timer for good; safe from any thread and from inside its own callback.
    void invalidate();
    double timeInterval() const { return seconds_; }

private:
    struct Token {};

public:
    Timer(Token, double seconds, bool repeats, Callback callback, Precision precision);

private:
    void start();
    void fired();
    void armFor(Clock::TimePoint deadline);

    const double seconds_;
    const Clock::Duration interval_;
    const bool repeats_;
    const Callback callback_;
    const Precision precision_;
    std::atomic<bool> valid_ = true;
    QTimer* qtimer_ = nullptr;
    Clock::TimePoint nextFire_;
};
