#include "core/OstrellaAppDelegate.h"

#include "core/OutputController.h"
#include "show/SettingsKeys.h"
#include "core/screens/MainWindowScreen.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/midi/QNMIDIManager.h"
#include "remote/CommandDispatcher.h"
#include "remote/MIDIInputController.h"
#include "remote/OSCClient.h"
#include "remote/OSCInputController.h"
#include "remote/RemoteControlEvent.h"

// Handlers of MIDI and OSC: they forward to the MIDI input (MIDIInputController), the OSC
// input and the command dispatcher. An empty body is work still to come (the learn pop-ups).

void OstrellaAppDelegate::createSaveDefaultMIDIMap()
{
    midi_->mapStore().createSaveDefaultMIDIMap();
}

void OstrellaAppDelegate::selectedMIDIMapDidChange(const Notification&)
{
    midi_->mapStore().loadSelectedMIDIMap();
}

void OstrellaAppDelegate::updateSelectedMIDIMap(const Notification&)
{
    midi_->mapStore().updateSelectedMIDIMap();
}

void OstrellaAppDelegate::createNewMIDIMap(const Notification& notification)
{
    if (const QString* path = notification.objectAs<QString>())
        midi_->mapStore().createNewMIDIMap(*path);
}

void OstrellaAppDelegate::resetDefaultMIDIMap(const Notification&)
{
    midi_->mapStore().resetDefaultMIDIMap();
}

void OstrellaAppDelegate::midiSetupChanged(const Notification&)
{
    midi_->midiSetupChanged();
}

void OstrellaAppDelegate::midiSourceDidChange(const Notification&)
{
    midi_->midiSourceDidChange();
}

void OstrellaAppDelegate::midiMapChannelDependentDidChange(const Notification&)
{
    midi_->midiMapChannelDependentDidChange();
}

void OstrellaAppDelegate::startMIDI()
{
    midi_->launch(QNMIDIManager::sharedInstance());
}

void OstrellaAppDelegate::reloadSelectedMIDIMap()
{
    midi_->reloadSelectedMIDIMap();
}

void OstrellaAppDelegate::saveSelectedMIDIMap()
{
    midi_->mapStore().updateSelectedMIDIMap();
}

void OstrellaAppDelegate::shutDownMIDIAccessory()
{
    midi_->shutDownAccessory();
}

void OstrellaAppDelegate::midiReceived(const QByteArray& message)
{
    midi_->midiReceived(message);
}

void OstrellaAppDelegate::enterMIDILearnMode()
{
    midi_->learn().enterMIDILearnMode();
}

void OstrellaAppDelegate::endMIDILearnMode()
{
    midi_->learn().endMIDILearnMode();
}

bool OstrellaAppDelegate::inMIDILearnMode() const
{
    return midi_->learn().state().inMIDILearnMode;
}

void OstrellaAppDelegate::doMIDIaction(int code)
{
    commands_->doMIDIaction(code);
}

void OstrellaAppDelegate::remoteControlReceived(const Notification& notification)
{
    if (const auto* event = notification.objectAs<RemoteControlEvent>())
        commands_->remoteControlReceived(*event);
}

void OstrellaAppDelegate::iPodControlsPrefDidChange(const Notification&)
{
    if (UserDefaults::standard().boolForKey(SettingsKey::UseiPodControls))
        screens_.mainWindow->activateiPodControls();
    else
        screens_.mainWindow->deactivateiPodControls();
}

void OstrellaAppDelegate::changeOutputMode(int mode)
{
    output_->changeOutputMode(mode);
}

void OstrellaAppDelegate::enableAll()
{
    output_->enableAll();
}

void OstrellaAppDelegate::disableAll()
{
    output_->disableAll();
}

void OstrellaAppDelegate::loadFirstCueScene()
{
    output_->loadFirstCueScene();
}

void OstrellaAppDelegate::loadNextCueScene()
{
    output_->loadNextCueScene();
}

void OstrellaAppDelegate::loadPreviousCueScene()
{
    output_->loadPreviousCueScene();
}

void OstrellaAppDelegate::subscribeOSCInput()
{
    osc_->subscribe([this] { oscEnabledDidChange(Notification{}); });
}

void OstrellaAppDelegate::unsubscribeOSCInput()
{
    osc_->unsubscribe();
}

void OstrellaAppDelegate::processOSCMessageWork(const QTXOSCMessage& message)
{
    osc_->processOSCMessageWork(message);
}

// Without a network the switch goes back off; a service already running keeps running.
void OstrellaAppDelegate::oscEnabledDidChange(const Notification&)
{
    network_.setLocalWiFiConnectionStatus(network_.currentReachabilityStatus());
    if (network_.localWiFiConnectionStatus() == SenderActivation::kReachableViaWiFi) {
        restartOSCInputService();
        return;
    }
    UserDefaults::standard().setBool(SettingsKey::OSCInputEnabled, false);
    network_.showNoWiFiAlert();
}

QString OstrellaAppDelegate::midiLearnMessageDescription() const
{
    return midi_->learn().midiLearnMessageDescription(midi_->midiMapChannelDependent());
}

void OstrellaAppDelegate::blackoutAction()
{
    output_->blackoutAction();
}

void OstrellaAppDelegate::setMasterDMXOutputLevel(float level)
{
    output_->setMasterDMXOutputLevel(level);
}

void OstrellaAppDelegate::jumpToLastSelectedEditableCue()
{
    output_->jumpToLastSelectedEditableCue();
}

void OstrellaAppDelegate::globalMIDILearnDidEnable(const Notification&) {}
void OstrellaAppDelegate::singleMIDILearnDidEnable(const Notification&) {}
void OstrellaAppDelegate::stackPlaybackMIDILearnDidEnable(const Notification&) {}
void OstrellaAppDelegate::popupInputControlLearnView(const Notification&) {}
void OstrellaAppDelegate::popupInputControlLearnDetailView(const Notification&) {}
void OstrellaAppDelegate::popupInputControlLearnEndColorDetailView(const Notification&) {}
void OstrellaAppDelegate::popupInputControlLearnStartColorDetailView(const Notification&) {}
void OstrellaAppDelegate::popupInputControlLearnXYComboDetailView(const Notification&) {}
void OstrellaAppDelegate::popupInputControlLearnExtrasDetailView(const Notification&) {}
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
