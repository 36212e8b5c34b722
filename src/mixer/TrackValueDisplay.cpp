/*
 * Converts and formats track values. Levels are held as 0..255 and X/Y as percent, so the raw flag
 * makes axisText convert where levelText only truncates, and the other way round.
 */
#include "mixer/TrackValueDisplay.h"

#include "platform/foundation/UserDefaults.h"
#include "show/SettingsKeys.h"

#include <algorithm>
#include <cmath>

namespace TrackValueDisplay {

namespace {
constexpr double kLevelFull = 255.0;
constexpr double kPercentFull = 100.0;
constexpr float kRawFull = 255.0f;

int roundToEven(float value)
{
    // Ties go to even only in the default floating-point rounding mode: 2.5 gives 2 and 127.5
    // gives 128.
    return int(std::nearbyint(value));
}
} // namespace

bool showsRawValues()
{
    return UserDefaults::standard().boolForKey(SettingsKey::DisplayRawDMXValues);
}

int levelToPercent(float level)
{
    return roundToEven(float(level / kLevelFull * kPercentFull));
}

int percentToLevel(float percent)
{
    return roundToEven(float(percent / kPercentFull * kLevelFull));
}

int xyPercentToRaw(float percent)
{
    return std::clamp(roundToEven(percent / 100.0f * kRawFull), 0, int(kRawFull));
}

float xyRawToPercent(float raw)
{
    return raw / kRawFull * 100.0f;
}

int integerValue(float value)
{
    return int(std::trunc(value));
}

QString levelText(float level, bool raw)
{
    return QString::number(raw ? integerValue(level) : levelToPercent(level));
}

QString axisText(float value, bool raw)
{
    return QString::number(raw ? xyPercentToRaw(value) : integerValue(value));
}

QString xyText(float x, float y, bool raw)
{
    return axisText(x, raw) + QStringLiteral(" / ") + axisText(y, raw);
}

FaderSetting faderSetting(float low, float high, float value)
{
    const bool inverted = low > high;
    // A range of 255 to 0 with value 100 becomes -255 to 0 with value -100, and
    // trackValueFromFader turns -100 back into 100. That way back works only for track values that
    // are not negative.
    FaderSetting setting{inverted ? -low : low, inverted ? -high : high, inverted ? -value : value};
    setting.value = std::min(setting.value, setting.maximum);
    return setting;
}

float trackValueFromFader(float faderValue)
{
    return std::fabs(faderValue);
}

} // namespace TrackValueDisplay
