/*
 * Limits seconds while still in double, so the narrowing to float meets only 0 to 86400.
 */
#include "show/PlaybackDuration.h"

#include <algorithm>
#include <cmath>

namespace PlaybackDuration {

float bounded(double seconds)
{
    // NaN fails every comparison, so clamp would pass it through.
    if (std::isnan(seconds))
        return 0.0f;
    return float(std::clamp(seconds, 0.0, double(kLongestSeconds)));
}

float bounded(float seconds)
{
    return bounded(double(seconds));
}

std::optional<float> bounded(std::optional<float> seconds)
{
    if (!seconds || std::isnan(*seconds))
        return std::nullopt;
    return bounded(*seconds);
}

} // namespace PlaybackDuration
