#pragma once

#include "show/DmxFrame.h"

// The arithmetic every output path shares: master level, how many channels go out, and the
// steps of a crossfade. Single precision, halves to even, as the frames are computed
// everywhere in the engine.
namespace DmxFrameMath {

// Scales every byte by the level (0.0 to 1.0); the caller applies it only below 1.0.
void adjustForMasterOutputLevel(DmxFrame& frame, float level);

// The number of leading channels to send: the whole universe when asked for or while the
// output is blacked out, else the count in use rounded up to an even number (511 -> 512).
// Counts outside 0..512 are bounded.
int channelCountToSend(int channelsInUse, bool sendFullUniverse, bool masterOutputEnabled);

// Steps of a crossfade of `seconds` at `framesPerSecond` (halves away from zero); 0 for
// lengths that are negative or not a number.
int crossfadeStepCount(float seconds, float framesPerSecond);

// The fraction reached at step k of n.
float crossfadeFraction(int step, int stepCount);

// One mixed frame at fraction x, written to `mixed` and to `cache`.
void mix(const DmxFrame& start, const DmxFrame& target, float x, DmxFrame& mixed, DmxFrame& cache);

// Bounds an outside value to [low, high]; a NaN gives `fallback`.
float bounded(float value, float low, float high, float fallback);

} // namespace DmxFrameMath
