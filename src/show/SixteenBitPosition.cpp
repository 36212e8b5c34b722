/*
 * Scales a percentage to the 16-bit range: 50 gives 32767.5, which rounds to the even 32768.
 */
#include "show/SixteenBitPosition.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kFullPercent = 100.0;
} // namespace

int SixteenBitPosition::of(float percent)
{
    // NaN must be caught first, since clamp lets it through and lrint has no valid integer for it.
    if (std::isnan(percent))
        return 0;
    const double held = std::clamp(double(percent), 0.0, kFullPercent);
    return int(std::lrint(held / kFullPercent * kFullScale));
}
