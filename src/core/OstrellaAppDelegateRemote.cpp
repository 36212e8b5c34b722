#include "core/OstrellaAppDelegate.h"

#include "core/SettingsKeys.h"
#include "platform/foundation/UserDefaults.h"
#include "remote/OSCClient.h"

// Handlers of MIDI and OSC. An empty body is work still to come: it gets its behaviour here
// by forwarding to the remote-control component.

void OstrellaAppDelegate::selectedMIDIMapDidChange(const Notification&) {}
void OstrellaAppDelegate::updateSelectedMIDIMap(const Notification&) {}
void OstrellaAppDelegate::createNewMIDIMap(const Notification&) {}
void OstrellaAppDelegate::globalMIDILearnDidEnable(const Notification&) {}
void OstrellaAppDelegate::singleMIDILearnDidEnable(const Notification&) {}
void OstrellaAppDelegate::stackPlaybackMIDILearnDidEnable(const Notification&) {}
void OstrellaAppDelegate::resetDefaultMIDIMap(const Notification&) {}
void OstrellaAppDelegate::popupInputControlLearnView(const Notification&) {}
void OstrellaAppDelegate::popupInputControlLearnDetailView(const Notification&) {}
void OstrellaAppDelegate::popupInputControlLearnEndColorDetailView(const Notification&) {}
void OstrellaAppDelegate::popupInputControlLearnStartColorDetailView(const Notification&) {}
void OstrellaAppDelegate::popupInputControlLearnXYComboDetailView(const Notification&) {}
void OstrellaAppDelegate::popupInputControlLearnExtrasDetailView(const Notification&) {}
void OstrellaAppDelegate::midiSetupChanged(const Notification&) {}
void OstrellaAppDelegate::midiSourceDidChange(const Notification&) {}
void OstrellaAppDelegate::iPodControlsPrefDidChange(const Notification&) {}
void OstrellaAppDelegate::remoteControlReceived(const Notification&) {}
void OstrellaAppDelegate::midiMapChannelDependentDidChange(const Notification&) {}
void OstrellaAppDelegate::createSaveDefaultMIDIMap() {}
void OstrellaAppDelegate::startMIDI() {}
void OstrellaAppDelegate::reloadSelectedMIDIMap() {}
void OstrellaAppDelegate::saveSelectedMIDIMap() {}
void OstrellaAppDelegate::shutDownMIDIAccessory() {}
void OstrellaAppDelegate::subscribeOSCInput() {}
void OstrellaAppDelegate::unsubscribeOSCInput() {}
void OstrellaAppDelegate::releaseOSCInputService()
{
    oscMasterClient_.reset();
}

void OstrellaAppDelegate::restartOSCInputService()
{
    releaseOSCInputService();
    UserDefaults& settings = UserDefaults::standard();
    if (settings.boolForKey(SettingsKey::OSCInputEnabled))
        oscMasterClient_ = std::make_unique<OSCClient>(settings.integerForKey(SettingsKey::OSCInputPort));
}

// Answered by doing nothing.
void OstrellaAppDelegate::oscOutputModeDidChange(const Notification&) {}
