#include "remote/MIDIValueScaling.h"

#include <cmath>

std::optional<int> MIDIValueScaling::indexAt(float position, int count)
{
    if (count <= 0)
        return std::nullopt;
    // nearbyint rounds in the current mode, which is to nearest with ties to even.
    return int(std::nearbyint(position * float(count - 1)));
}

std::optional<int> MIDIValueScaling::playFaderCue(float position, int cueCount, bool flipped)
{
    return indexAt(flipped ? 1.0f - position : position, cueCount);
}

float MIDIValueScaling::trackPower(float rangeLo, float rangeHi, float position)
{
    if (rangeLo <= rangeHi)
        return position * (rangeHi - rangeLo);
    return (rangeLo - rangeHi) - position * (rangeLo - rangeHi);
}
