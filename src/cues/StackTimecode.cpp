/*
 * Turns a float of seconds into the shortest clock text that holds it, working in whole tenths
 * from the first step on.
 */
#include "cues/StackTimecode.h"

#include <cmath>

namespace {
constexpr long kSecondsPerDay = 86400;
constexpr long kSecondsPerHour = 3600;
constexpr long kSecondsPerMinute = 60;
} // namespace

QString StackTimecode::fromTotalSeconds(float seconds)
{
    // Negative or unreadable times show as nothing elapsed rather than as garbage.
    const long tenthsTotal = std::isfinite(seconds) && seconds > 0.0f ? std::lround(seconds * 10.0f) : 0;
    // Rounding comes before the split, so a carry reaches every field: 59.96 gives 600 tenths and
    // reads 01:00.0, where rounding the seconds last would show 60.0s.
    const long whole = tenthsTotal / 10;
    const int tenths = int(tenthsTotal % 10);
    const int days = int(whole / kSecondsPerDay);
    const int hours = int(whole % kSecondsPerDay / kSecondsPerHour);
    const int minutes = int(whole % kSecondsPerHour / kSecondsPerMinute);
    const int secs = int(whole % kSecondsPerMinute);
    if (days > 0)
        return QString::asprintf("%id %.2i:%.2i:%.2i.%i", days, hours, minutes, secs, tenths);
    if (hours > 0)
        return QString::asprintf("%.2i:%.2i:%.2i.%i", hours, minutes, secs, tenths);
    if (minutes > 0)
        return QString::asprintf("%.2i:%.2i.%i", minutes, secs, tenths);
    return QString::asprintf("%i.%is", secs, tenths);
}
