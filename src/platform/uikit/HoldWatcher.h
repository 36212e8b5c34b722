#pragma once

#include "platform/uikit/MainTimer.h"

#include <functional>
#include <optional>

// Tells a press from a hold: from touch down it polls every 100 ms on the main thread and,
// at the first poll at least `threshold` seconds after the touch down, stops watching and
// runs the hold action. Lifting, moving or cancelling abandons the watch before that.
class HoldWatcher {
public:
    static constexpr double kPollInterval = 0.1;

    explicit HoldWatcher(double threshold);

    void start(std::function<void()> holdAction);
    // Stops watching; the touch-down time stays until dropped.
    void abandon();
    void dropTouchDownTime() { touchDownTime_.reset(); }

    bool isWatching() const { return watching_; }
    std::optional<double> touchDownTime() const { return touchDownTime_; }
    // Whether the touch went down at least `threshold` ago (false without a touch-down time).
    bool thresholdPassed() const;
    double threshold() const { return threshold_; }

private:
    void poll();

    double threshold_;
    bool watching_ = false;
    std::optional<double> touchDownTime_;
    std::function<void()> holdAction_;
    MainTimer pollTimer_;
};
