#pragma once

#include <QString>

// How a track's level (DMX 0..255) and X/Y position (percent 0..100) are shown as numbers and
// set up on faders. Every rounding is to the nearest integer with ties to even, taken on a
// single-precision value.
namespace TrackValueDisplay {

// The setting choosing raw DMX numbers (true) or percent (false); read afresh by each caller.
bool showsRawValues();

int levelToPercent(float level);
int percentToLevel(float percent);
// X/Y percent to the 0..255 scale, limited to it.
int xyPercentToRaw(float percent);
float xyRawToPercent(float raw);
// Truncated toward zero.
int integerValue(float value);

// "%i" of the level: raw, or in percent.
QString levelText(float level, bool raw);
// "%i / %i" of X then Y: on the 0..255 scale, or in percent.
QString xyText(float x, float y, bool raw);
// "%i" of one X or Y value, as xyText shows each axis.
QString axisText(float value, bool raw);

// A fader's bounds and value for a range and a track value. A normal range (low <= high) is
// shown as it is; an inverted one on the negated scale, so that the fader's top still gives
// the high bound. The value is limited to the fader's maximum.
struct FaderSetting {
    float minimum;
    float maximum;
    float value;
};
FaderSetting faderSetting(float low, float high, float value);
// What a fader move writes into the track: the absolute value undoes the negated scale.
float trackValueFromFader(float faderValue);

} // namespace TrackValueDisplay
