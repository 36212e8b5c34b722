#pragma once

#include <QStringView>

#include <optional>

class KeyedArchiver;
class KeyedUnarchiver;

// The level range (DMX units) and the X/Y ranges (percent) that tracks and fixture presets
// both keep, archived under the same keys in the same order by both.
struct TrackRanges {
    static constexpr float kLevelLow = 0.0f;
    static constexpr float kLevelHigh = 255.0f;
    static constexpr float kPercentLow = 0.0f;
    static constexpr float kPercentHigh = 100.0f;
    // The X/Y position of a new track or preset, in percent.
    static constexpr float kCentre = 50.0f;

    std::optional<float> rangeLo = kLevelLow;
    std::optional<float> rangeHi = kLevelHigh;
    std::optional<float> xRangeLo = kPercentLow;
    std::optional<float> xRangeHi = kPercentHigh;
    std::optional<float> yRangeLo = kPercentLow;
    std::optional<float> yRangeHi = kPercentHigh;

    void encode(KeyedArchiver& archiver) const;
    // Each missing key takes its own default; every bound is limited as decodeLevel and
    // decodePercent limit it.
    static TrackRanges decode(KeyedUnarchiver& unarchiver);

    // A level (DMX units) or a position (percent) read from a file, limited to its range as
    // the engine limits it, so that no value from a file lies beyond what the screens turn
    // into integers. fallback when missing or not finite.
    static float decodeLevel(KeyedUnarchiver& unarchiver, QStringView key, float fallback);
    static float decodePercent(KeyedUnarchiver& unarchiver, QStringView key, float fallback);
};
