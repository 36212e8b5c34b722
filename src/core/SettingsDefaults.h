#pragma once

#include <QVariantMap>

// The values that answer reads of settings keys that were never written.
namespace SettingsDefaults {
// The 26 registered keys and their values.
QVariantMap values();
// Registers values() in the standard settings store.
void registerInStandardStore();
} // namespace SettingsDefaults
