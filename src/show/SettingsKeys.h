#pragma once

#include <QLatin1String>

// Keys of the settings store that the application core registers or reads. The subsystems
// that read a key include this header rather than spelling the key again.
namespace SettingsKey {
// Keys with a registered default (see SettingsDefaults); "LocalizedTableName",
// "DefaultFadeInTime", "DefaultCueHoldTime", "MSCDeviceID" and "MListenChannel" are defined by
// their readers (LocalizedStrings, QTXOstrellaCueStackItem, MIDISettingsKey).
inline constexpr QLatin1String MasterOutputEnabled{"MasterOutputEnabled"};
inline constexpr QLatin1String FPSPref{"FPSPref"};
inline constexpr QLatin1String ArtNetInPortAddress{"ArtNetInPortAddress"};
inline constexpr QLatin1String ArtNetPortAddress{"ArtNetPortAddress"};
inline constexpr QLatin1String ArtNetSubnet{"ArtNetSubnet"};
inline constexpr QLatin1String NodeEnabled{"NodeEnabled"};
inline constexpr QLatin1String NodeInputEnabled{"NodeInputEnabled"};
inline constexpr QLatin1String NodeOutputEnabled{"NodeOutputEnabled"};
inline constexpr QLatin1String PowerSavingEnabled{"PowerSavingEnabled"};
inline constexpr QLatin1String DisableIdleTimer{"DisableIdleTimer"};
inline constexpr QLatin1String SendFullUniverse{"SendFullUniverse"};
inline constexpr QLatin1String DisplayRawDMXValues{"DisplayRawDMXValues"};
inline constexpr QLatin1String ArtNetNodeName{"ArtNetNodeName"};
inline constexpr QLatin1String UseLocalization{"UseLocalization"};
inline constexpr QLatin1String OutputSelectedViewIndex{"OutputSelectedViewIndex"};
inline constexpr QLatin1String OutputOnStackCueChange{"OutputOnStackCueChange"};
inline constexpr QLatin1String UpdateOnStackCueChange{"UpdateOnStackCueChange"};
inline constexpr QLatin1String NewTrackAutoPatch{"NewTrackAutoPatch"};
inline constexpr QLatin1String AutoSelectNewCues{"AutoSelectNewCues"};
inline constexpr QLatin1String ColorPickerShowingSwatches{"ColorPickerShowingSwatches"};
inline constexpr QLatin1String MasterDMXOutputLevel{"MasterDMXOutputLevel"};

// Keys read or written without a registered default.
inline constexpr QLatin1String OSCOutputHostName{"OSCOutputHostName"};
inline constexpr QLatin1String sACNEnabled{"sACNEnabled"};
inline constexpr QLatin1String ArtNetOutputMode{"ArtNetOutputMode"};
inline constexpr QLatin1String ArtNetOutputNode{"ArtNetOutputNode"};
inline constexpr QLatin1String PassthroughEnabled{"PassthroughEnabled"};
inline constexpr QLatin1String WiFiMACAddress{"WiFiMACAddress"};
inline constexpr QLatin1String SelectedOutputMode{"SelectedOutputMode"};
inline constexpr QLatin1String sACNOutUniverse{"sACNOutUniverse"};
inline constexpr QLatin1String sACNPriority{"sACNPriority"};
// The console's netmask as dotted text, absent without a network.
inline constexpr QLatin1String NetworkSubnetMask{"NetworkSubnetMask"};
inline constexpr QLatin1String OSCInputEnabled{"OSCInputEnabled"};
inline constexpr QLatin1String OSCInputPort{"OSCInputPort"};
// Remote control: the flip of the OSC play faders, the media keys switch and the cover
// flow's passcode switch.
inline constexpr QLatin1String OSCPlayFadersFlip{"OSCPlayFadersFlip"};
inline constexpr QLatin1String UseiPodControls{"UseiPodControls"};
inline constexpr QLatin1String FSUsePassword{"FSUsePassword"};
// The track detail panel is open, on the track at this flattened index (-1: none).
inline constexpr QLatin1String ShowTrackDetailView{"ShowTrackDetailView"};
inline constexpr QLatin1String TrackDetailSelectedTrackIndex{"TrackDetailSelectedTrackIndex"};
} // namespace SettingsKey
