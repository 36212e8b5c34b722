#pragma once

#include <optional>

// Fade and hold times as they enter the show (OSC, MIDI, project files) and the playback
// threads. A time that is not a number reads as unset (or 0), a negative one as 0, and one
// above a day as a day: no show needs more, and the frame counts and clock durations of a
// day stay exact in single precision and far from any integer limit.
namespace PlaybackDuration {

inline constexpr float kLongestSeconds = 24.0f * 60.0f * 60.0f;

float bounded(float seconds);
float bounded(double seconds);
std::optional<float> bounded(std::optional<float> seconds);

} // namespace PlaybackDuration
