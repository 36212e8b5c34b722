/*
 * Both settings are read afresh on each call, and either one being off gives false.
 */
#include "cues/InputRecording.h"

#include "platform/foundation/UserDefaults.h"
#include "show/SettingsKeys.h"

bool InputRecording::enabled()
{
    UserDefaults& settings = UserDefaults::standard();
    return settings.boolForKey(SettingsKey::NodeInputEnabled) && settings.boolForKey(SettingsKey::NodeEnabled);
}
