#include "show/TrackRanges.h"

#include "show/RecordCoding.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace {
constexpr char16_t kRangeLoKey[] = u"rangeLo";
constexpr char16_t kRangeHiKey[] = u"rangeHi";
constexpr char16_t kXRangeLoKey[] = u"xRangeLo";
constexpr char16_t kXRangeHiKey[] = u"xRangeHi";
constexpr char16_t kYRangeLoKey[] = u"yRangeLo";
constexpr char16_t kYRangeHiKey[] = u"yRangeHi";
}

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
    auto floatOr = [&unarchiver](QStringView key, float fallback) {
        return unarchiver.decodeFloatNumber(key).value_or(fallback);
    };
    TrackRanges ranges;
    ranges.rangeLo = floatOr(kRangeLoKey, kLevelLow);
    ranges.rangeHi = floatOr(kRangeHiKey, kLevelHigh);
    ranges.xRangeLo = floatOr(kXRangeLoKey, kPercentLow);
    ranges.xRangeHi = floatOr(kXRangeHiKey, kPercentHigh);
    ranges.yRangeLo = floatOr(kYRangeLoKey, kPercentLow);
    ranges.yRangeHi = floatOr(kYRangeHiKey, kPercentHigh);
    return ranges;
}
