#pragma once

#include "platform/foundation/Topic.h"

#include <QLatin1String>

// Settings keys and notifications that only the settings and status screens write.
namespace PrefsName {
inline constexpr Topic<NoPayload> MIDIListenChannelDidChange{"MIDIListenChannelDidChange"};
inline constexpr Topic<NoPayload> MIDIDeviceIDDidChange{"MIDIDeviceIDDidChange"};
// Posted, under the setting's own name, when the auto-patch switch flips.
inline constexpr Topic<NoPayload> NewTrackAutoPatchDidChange{"NewTrackAutoPatch"};
inline constexpr QLatin1String VideoOutPref{"VideoOutPref"};
inline constexpr QLatin1String VideoOutTVSafeMode{"VideoOutTVSafeMode"};
inline constexpr QLatin1String MidiSources{"MidiSources"};
inline constexpr QLatin1String OSCOutputEnabled{"OSCOutputEnabled"};
inline constexpr QLatin1String OSCOutputPort{"OSCOutputPort"};
inline constexpr QLatin1String OSCOutputIP{"OSCOutputIP"};
} // namespace PrefsName
