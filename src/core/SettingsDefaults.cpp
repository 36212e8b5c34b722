/*
 * Builds the table of fallback settings and hands it to the standard settings store. The table is
 * made afresh on each call and nothing is kept here, so callers may change their copy freely.
 */
#include "core/SettingsDefaults.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/UserDefaults.h"
#include "remote/MIDISettingsKeys.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "show/SettingsKeys.h"

namespace SettingsDefaults {

QVariantMap values()
{
    using namespace SettingsKey;
    // Each literal fixes the type its QVariant holds: 30 is stored as an int, 4.0f as a float,
    // true as a bool. QVariantMap keeps one value per key, so a second entry for a key would
    // replace the first without an error.
    return {
        {MasterOutputEnabled, true},
        {FPSPref, 30},
        {ArtNetInPortAddress, 1},
        {ArtNetPortAddress, 0},
        {ArtNetSubnet, 0},
        {NodeEnabled, true},
        {NodeInputEnabled, true},
        {NodeOutputEnabled, true},
        {PowerSavingEnabled, true},
        {DisableIdleTimer, true},
        {SendFullUniverse, true},
        {DisplayRawDMXValues, true},
        {QTXOstrellaCueStackItem::kDefaultCueHoldTimeKey, 1.0f},
        {QTXOstrellaCueStackItem::kDefaultFadeInTimeKey, 4.0f},
        {ArtNetNodeName, QStringLiteral("Ostrella")},
        {LocalizedStrings::tableNameKey, LocalizedStrings::defaultTableName},
        {UseLocalization, true},
        {OutputSelectedViewIndex, 0},
        {MIDISettingsKey::MSCDeviceID, 0},
        {MIDISettingsKey::MListenChannel, 1},
        {OutputOnStackCueChange, true},
        {UpdateOnStackCueChange, true},
        {NewTrackAutoPatch, true},
        {AutoSelectNewCues, true},
        {ColorPickerShowingSwatches, true},
        {MasterDMXOutputLevel, 1.0f},
    };
}

void registerInStandardStore()
{
    // Registration supplies fallbacks only; a value already written under a key still wins.
    UserDefaults::standard().registerDefaults(values());
}

} // namespace SettingsDefaults
