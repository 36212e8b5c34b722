#pragma once

#include <QLatin1String>

// Settings that MIDI input reads. The application core registers the defaults of the first
// two and includes this header for them.
namespace MIDISettingsKey {
// The channel voice messages are taken from, 1 to 16; 0 for every channel.
inline constexpr QLatin1String MListenChannel{"MListenChannel"};
// The Show Control device identifier of the console; commands for 127 reach every device.
inline constexpr QLatin1String MSCDeviceID{"MSCDeviceID"};
inline constexpr QLatin1String MIDIVoiceInputEnabled{"MIDIVoiceInputEnabled"};
inline constexpr QLatin1String MIDIMSCInputEnabled{"MIDIMSCInputEnabled"};
// A stack's play fader selects the last cue at value 0.
inline constexpr QLatin1String MIDIPlayFadersFlip{"MIDIPlayFadersFlip"};
// Learned messages match only on their own channel.
inline constexpr QLatin1String MIDIMapChannelDependent{"MIDIMapChannelDependent"};
} // namespace MIDISettingsKey
