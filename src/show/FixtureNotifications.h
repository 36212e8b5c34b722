#pragma once

#include <QLatin1String>

// Notifications of the fixture library, posted with no object.
namespace FixtureNotification {
// A user fixture was taken out of the library (browser or file server).
inline constexpr QLatin1String FixturePresetDeleted{"FixturePresetDeleted"};
// The browser's fixtures level deleted one; its models level rebuilds when shown again.
inline constexpr QLatin1String FixtureDelete{"FixtureDelete"};
inline constexpr QLatin1String ForceReloadFixtures{"ForceReloadFixtures"};
} // namespace FixtureNotification
