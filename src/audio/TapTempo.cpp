/*
 * Turns the times of calls to tap into beats per minute. Each call first starts a new series if
 * the pause or the count asks for it, then measures the interval since touchTime_ and averages the
 * series. The clock is held by reference and must outlive the object.
 */
#include "audio/TapTempo.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NumberValue.h"

#include <chrono>
#include <cmath>
#include <numeric>

namespace {
constexpr double kSecondsPerMinute = 60.0;

float secondsBetween(Clock::TimePoint from, Clock::TimePoint to)
{
    return std::chrono::duration<float>(to - from).count();
}
} // namespace

TapTempo::TapTempo(Clock& clock)
    : clock_(clock)
    , touchTime_(clock.now())
    , resetTime_(touchTime_)
{
}

bool TapTempo::tap()
{
    const Clock::TimePoint now = clock_.now();
    if (now - resetTime_ >= secondsToDuration(kResetSeconds) || currentTap_ >= kNumTaps)
        startSeries(now);
    const bool firstTap = currentTap_ == 0;
    const float interval = firstTap ? 0.0f : secondsBetween(touchTime_, now);
    // Returns before the series or the average changes.
    if (!firstTap && !(interval > 0.0f))
        return false;
    ++currentTap_;
    resetTime_ = now;
    tapTimes_.push_back(interval);
    touchTime_ = now;
    averagePeriod_ = 0.0f;
    if (!firstTap) {
        const float sum = std::accumulate(tapTimes_.begin(), tapTimes_.end(), 0.0f);
        // The first tap stores a 0, so the divisor is one less than the size: taps at 0, 0.5 and 1
        // second give 1 / 2 = 0.5 seconds, or 120 beats per minute.
        averagePeriod_ = sum / static_cast<float>(tapTimes_.size() - 1);
        // Nearest whole beat, ties to even.
        averageBPM_
            = NumberValue::saturatedInt(std::nearbyint(kSecondsPerMinute / static_cast<double>(averagePeriod_)));
    }
    Log::info("Tap %i , Average BPM = %i,  AvgTimePeriod = %f", currentTap_, averageBPM_,
        static_cast<double>(averagePeriod_));
    return true;
}

void TapTempo::reset()
{
    startSeries(clock_.now());
}

void TapTempo::startSeries(Clock::TimePoint now)
{
    resetTime_ = now;
    touchTime_ = now;
    currentTap_ = 0;
    tapTimes_.clear();
}
