/*
 * Filters a channel in place by subtracting the previous input and feeding back a share of the
 * previous output.
 */
#include "platform/audio/DCRejectionFilter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
int32_t toSample(float value)
{
    constexpr auto kLowest = static_cast<float>(std::numeric_limits<int32_t>::min());
    // The largest float below 2^31, so the conversion stays defined.
    constexpr float kHighest = 2147483520.0f;
    return static_cast<int32_t>(std::lround(std::clamp(value, kLowest, kHighest)));
}
} // namespace

DCRejectionFilter::DCRejectionFilter(float poleDistance)
    : poleDistance_(poleDistance)
{
}

void DCRejectionFilter::filter(int32_t* samples, uint32_t frames, uint32_t stride)
{
    for (uint32_t frame = 0; frame < frames; ++frame) {
        int32_t& sample = samples[std::size_t{frame} * stride];
        const auto input = static_cast<float>(sample);
        // A constant input of 1000 gives 1000, then 975, then about 950.6 with the default pole
        // distance, fading towards 0. The state belongs to one channel, so each channel needs its
        // own filter.
        const float output = input - previousInput_ + poleDistance_ * previousOutput_;
        previousInput_ = input;
        previousOutput_ = output;
        sample = toSample(output);
    }
}
