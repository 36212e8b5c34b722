/*
 * Defines constants whose text equals their identifier, as Latin-1 views of literals that need no
 * allocation, and inline so that every including source file shares one object.
 */
#pragma once

#include <QLatin1String>

// Settings keys and notification names of the Art-Net node.
namespace ArtNetSettingsKey {
// The text is what a stored setting is found by: changing it leaves values saved under the old
// text unread.
inline constexpr QLatin1String ArtNetOutputMode{"ArtNetOutputMode"};
inline constexpr QLatin1String ArtNetOutputNode{"ArtNetOutputNode"};
inline constexpr QLatin1String PassthroughEnabled{"PassthroughEnabled"};
inline constexpr QLatin1String PowerSavingEnabled{"PowerSavingEnabled"};
inline constexpr QLatin1String ArtNetSubnet{"ArtNetSubnet"};
inline constexpr QLatin1String NodeInputEnabled{"NodeInputEnabled"};
inline constexpr QLatin1String NodeOutputEnabled{"NodeOutputEnabled"};
inline constexpr QLatin1String ArtNetInPortAddress{"ArtNetInPortAddress"};
inline constexpr QLatin1String ArtNetPortAddress{"ArtNetPortAddress"};
inline constexpr QLatin1String WiFiMACAddress{"WiFiMACAddress"};
}

namespace ArtNetNotification {
// Poster and observer must use the same text, so take it from here rather than retyping it.
inline constexpr QLatin1String ArtNetOutputModeDidChange{"ArtNetOutputModeDidChange"};
inline constexpr QLatin1String ArtNetSubnetDidChange{"ArtNetSubnetDidChange"};
inline constexpr QLatin1String MasterNodeOutputEnabledDidChange{"MasterNodeOutputEnabledDidChange"};
inline constexpr QLatin1String MasterNodeInputEnabledDidChange{"MasterNodeInputEnabledDidChange"};
inline constexpr QLatin1String ArtNetPollDidReply{"ArtNetPollDidReply"};
}
