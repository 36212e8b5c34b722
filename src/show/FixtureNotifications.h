#pragma once

#include "platform/foundation/Topic.h"

// Notifications of the fixture library, posted with no object.
namespace FixtureNotification {
// A user fixture was taken out of the library (browser or file server).
inline constexpr Topic<NoPayload> FixturePresetDeleted{"FixturePresetDeleted"};
// The browser's fixtures level deleted one; its models level rebuilds when shown again.
inline constexpr Topic<NoPayload> FixtureDelete{"FixtureDelete"};
inline constexpr Topic<NoPayload> ForceReloadFixtures{"ForceReloadFixtures"};
} // namespace FixtureNotification
