/*
 * Writes the six bounds to an archive and reads them back within their limits. An unset bound is
 * written as null, but decode() gives every bound a value, so none is unset after reading. Each
 * bound is limited by itself, without comparing the low one with the high one.
 */
#include "show/TrackRanges.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "show/RecordCoding.h"

#include <algorithm>

namespace {
// These keys are part of the file format: with one renamed, bounds stored under the old key would
// no longer be found and would take their defaults.
constexpr char16_t kRangeLoKey[] = u"rangeLo";
constexpr char16_t kRangeHiKey[] = u"rangeHi";
constexpr char16_t kXRangeLoKey[] = u"xRangeLo";
constexpr char16_t kXRangeHiKey[] = u"xRangeHi";
constexpr char16_t kYRangeLoKey[] = u"yRangeLo";
constexpr char16_t kYRangeHiKey[] = u"yRangeHi";
} // namespace

void TrackRanges::encode(KeyedArchiver& archiver) const
{
    using RecordCoding::value;
    archiver.encodeObject(value(rangeLo), kRangeLoKey);
    archiver.encodeObject(value(rangeHi), kRangeHiKey);
    archiver.encodeObject(value(xRangeLo), kXRangeLoKey);
    archiver.encodeObject(value(xRangeHi), kXRangeHiKey);
    archiver.encodeObject(value(yRangeLo), kYRangeLoKey);
    archiver.encodeObject(value(yRangeHi), kYRangeHiKey);
}

TrackRanges TrackRanges::decode(KeyedUnarchiver& unarchiver)
{
    TrackRanges ranges;
    ranges.rangeLo = decodeLevel(unarchiver, kRangeLoKey, kLevelLow);
    ranges.rangeHi = decodeLevel(unarchiver, kRangeHiKey, kLevelHigh);
    ranges.xRangeLo = decodePercent(unarchiver, kXRangeLoKey, kPercentLow);
    ranges.xRangeHi = decodePercent(unarchiver, kXRangeHiKey, kPercentHigh);
    ranges.yRangeLo = decodePercent(unarchiver, kYRangeLoKey, kPercentLow);
    ranges.yRangeHi = decodePercent(unarchiver, kYRangeHiKey, kPercentHigh);
    return ranges;
}

float TrackRanges::decodeLevel(KeyedUnarchiver& unarchiver, QStringView key, float fallback)
{
    // The fallback is chosen before the clamp, so it is limited too. A stored 300 becomes 255 and
    // -5 becomes 0.
    return std::clamp(unarchiver.decodeFloatNumber(key).value_or(fallback), kLevelLow, kLevelHigh);
}

float TrackRanges::decodePercent(KeyedUnarchiver& unarchiver, QStringView key, float fallback)
{
    // Positions have their own upper limit: 120 becomes 100, though it would pass as a level.
    return std::clamp(unarchiver.decodeFloatNumber(key).value_or(fallback), kPercentLow, kPercentHigh);
}
