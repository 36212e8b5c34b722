#pragma once

#include "platform/foundation/Clock.h"

#include <vector>

// The tempo of taps on the tap pad: each series of up to eight taps averages the intervals
// between them into beats per minute. A pause of four seconds or a full series starts a new
// series with the next tap.
class TapTempo {
public:
    static constexpr int kNumTaps = 8;
    static constexpr double kResetSeconds = 4.0;

    explicit TapTempo(Clock& clock = Clock::steady());

    // Counts a tap at the clock's now and returns whether it was counted: a second tap at the
    // very instant of the one before carries no interval and is ignored.
    bool tap();
    // Starts a new series; the tempo stays.
    void reset();

    int averageBPM() const { return averageBPM_; }
    int currentTap() const { return currentTap_; }
    // The mean interval of the series in seconds; 0 after its first tap.
    float averagePeriod() const { return averagePeriod_; }

private:
    void startSeries(Clock::TimePoint now);

    Clock& clock_;
    Clock::TimePoint touchTime_;
    Clock::TimePoint resetTime_;
    int averageBPM_ = 0;
    int currentTap_ = 0;
    float averagePeriod_ = 0;
    std::vector<float> tapTimes_;
};
