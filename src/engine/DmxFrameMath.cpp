/*
 * Stateless arithmetic for frames and fades: a fade's step count divides its steps into fractions,
 * and a fraction weights the two frames being mixed.
 */
#include "engine/DmxFrameMath.h"

#include <algorithm>
#include <cmath>

namespace DmxFrameMath {

void adjustForMasterOutputLevel(DmxFrame& frame, float level)
{
    for (uint8_t& byte : frame)
        byte = uint8_t(std::lrintf(float(byte) * level));
}

int channelCountToSend(int channelsInUse, bool sendFullUniverse, bool masterOutputEnabled)
{
    if (sendFullUniverse || !masterOutputEnabled)
        return kDmxChannelCount;
    // Bounded first, so an odd count can only round up to the universe size (511 -> 512).
    const int count = std::clamp(channelsInUse, 0, kDmxChannelCount);
    return count % 2 == 1 ? count + 1 : count;
}

int crossfadeStepCount(float seconds, float framesPerSecond)
{
    const float steps = std::roundf(seconds * framesPerSecond);
    // Negated so that NaN, for which the comparison is false, also gives 0.
    if (!(steps > 0.0f))
        return 0;
    // Capped because converting a float beyond the range of int is undefined; an infinite length
    // ends here too.
    return int(std::min(steps, 1.0e9f));
}

float crossfadeFraction(int step, int stepCount)
{
    return float(double(step) / double(stepCount));
}

void mix(const DmxFrame& start, const DmxFrame& target, float x, DmxFrame& mixed, DmxFrame& cache)
{
    const float remaining = 1.0f - x;
    for (int i = 0; i < kDmxChannelCount; ++i) {
        // Halves go to even: 0 to 255 at x = 0.5 gives 127.5, stored as 128.
        const auto byte = uint8_t(std::lrintf(float(start[i]) * remaining + x * float(target[i])));
        mixed[i] = byte;
        cache[i] = byte;
    }
}

float bounded(float value, float low, float high, float fallback)
{
    // Tested first because std::clamp would hand a NaN back unchanged.
    if (std::isnan(value))
        return fallback;
    return std::clamp(value, low, high);
}

} // namespace DmxFrameMath
