#pragma once

#include <optional>

// How a MIDI value byte becomes a position, an index or a level. Positions run 0.0 to 1.0
// (value / 127); indexes round to the nearest whole number, ties to even.
class MIDIValueScaling {
public:
    // The index of `count` items that position `v` points at; nothing without items.
    static std::optional<int> indexAt(float position, int count);
    // The cue a play fader selects; flipped, value 0 selects the last cue.
    static std::optional<int> playFaderCue(float position, int cueCount, bool flipped);
    // A track's power: the span of its range scaled by v, falling when the range is reversed.
    static float trackPower(float rangeLo, float rangeHi, float position);
};
