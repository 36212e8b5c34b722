#pragma once

#include <QLatin1String>

// Settings keys and notifications that only the settings and status screens write.
namespace PrefsName {
inline constexpr QLatin1String MIDIListenChannelDidChange{"MIDIListenChannelDidChange"};
inline constexpr QLatin1String MIDIDeviceIDDidChange{"MIDIDeviceIDDidChange"};
inline constexpr QLatin1String VideoOutPref{"VideoOutPref"};
inline constexpr QLatin1String VideoOutTVSafeMode{"VideoOutTVSafeMode"};
inline constexpr QLatin1String MidiSources{"MidiSources"};
inline constexpr QLatin1String OSCOutputEnabled{"OSCOutputEnabled"};
inline constexpr QLatin1String OSCOutputPort{"OSCOutputPort"};
inline constexpr QLatin1String OSCOutputIP{"OSCOutputIP"};
} // namespace PrefsName
