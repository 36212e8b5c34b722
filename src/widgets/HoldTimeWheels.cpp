/*
 * Turns the time into one whole number of tenths and splits all five wheels from it, so rounding
 * carries from wheel to wheel instead of happening in each.
 */
#include "widgets/HoldTimeWheels.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr long kSecondsPerDay = 86400;
constexpr long kSecondsPerHour = 3600;
constexpr long kSecondsPerMinute = 60;
// Seven days in tenths, less one: the last position the wheels can show.
constexpr long kLargestTenths = 6048000 - 1;
} // namespace

HoldTimeWheels::Rows HoldTimeWheels::rowsFor(float seconds)
{
    // Infinite and non-number input shows as zero. 59.96 rounds to 600 tenths, which gives 1
    // minute and 0.0 seconds.
    const long tenthsTotal = std::isfinite(seconds) ? std::clamp(std::lround(seconds * 10.0f), 0L, kLargestTenths) : 0;
    const long whole = tenthsTotal / 10;
    return {int(whole / kSecondsPerDay), int(whole / kSecondsPerHour % 24), int(whole / kSecondsPerMinute % 60),
        int(whole % kSecondsPerMinute), int(tenthsTotal % 10)};
}

float HoldTimeWheels::totalSeconds(const Rows& rows)
{
    float total = 0.0f;
    for (int wheel = 0; wheel < kWheelCount - 1; ++wheel)
        total += float(rows[size_t(wheel)]) * kSecondsPerRow[size_t(wheel)];
    return total + float(rows[kWheelCount - 1]) * kSecondsPerRow[kWheelCount - 1];
}

QString HoldTimeWheels::text(float seconds)
{
    const Rows r = rowsFor(seconds);
    return QString::asprintf("%id %.2i:%.2i:%.2i.%i", r[0], r[1], r[2], r[3], r[4]);
}

QString HoldTimeWheels::rowTitle(int wheel, int row)
{
    switch (wheel) {
    case 0:
        return QString::asprintf("%id", row);
    case 1:
        return QString::asprintf("%.2ih", row);
    case 2:
        return QString::asprintf("%.2im", row);
    case 3:
        return QString::asprintf("%.2is", row);
    // Any wheel other than the first four is titled as tenths.
    default:
        return QString::asprintf(".%i", row);
    }
}
