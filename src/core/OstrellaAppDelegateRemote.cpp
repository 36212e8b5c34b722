/*
 * Takes requests from MIDI, OSC, the remote control and the screens and hands them to the
 * components that carry them out. The decisions made here concern the OSC service and the iPod
 * controls. subscribeOSCInput() ties the OSC input to oscEnabledDidChange(), which checks the
 * network and then has restartOSCInputService() replace the client held in oscMasterClient_. The
 * settings are read when a handler runs, so a new value has to be stored before the call.
 */
#include "core/CoverFlowCommands.h"
#include "core/GestureCommands.h"
#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "platform/foundation/UserDefaults.h"
#include "remote/CommandDispatcher.h"
#include "remote/MIDIInputController.h"
#include "remote/MIDILearnRequest.h"
#include "remote/OSCClient.h"
#include "remote/OSCInputController.h"
#include "remote/RemoteControlEvent.h"
#include "screens/MainWindowScreen.h"
#include "show/SettingsKeys.h"

// MIDI and OSC: the work forwards to the MIDI input (MIDIInputController), the OSC input and
// the command dispatcher.

void OstrellaAppDelegate::createNewMIDIMap(const QString& path)
{
    midi_->mapStore().createNewMIDIMap(path);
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

// The learn panels open for the control a screen asks about.

void OstrellaAppDelegate::globalMIDILearnDidEnable(const MIDILearnRequest& request)
{
    midi_->learnPopups().globalCommandLearn(request);
}

void OstrellaAppDelegate::singleMIDILearnDidEnable(const MIDILearnRequest& request)
{
    midi_->learnPopups().singleCueLearn(request);
}

void OstrellaAppDelegate::stackPlaybackMIDILearnDidEnable(const MIDILearnRequest& request)
{
    midi_->learnPopups().stackPlaybackLearn(request);
}

void OstrellaAppDelegate::popupInputControlLearnView(const MIDILearnRequest& request)
{
    midi_->learnPopups().popupInputControlLearnView(request);
}

void OstrellaAppDelegate::popupInputControlLearnDetailView(const MIDILearnRequest& request)
{
    midi_->learnPopups().popupDetailViewLearn(request);
}

void OstrellaAppDelegate::popupInputControlLearnEndColorDetailView(const MIDILearnRequest& request)
{
    // The flag picks the end of the colour to learn: false for the end colour, true for the start
    // colour.
    midi_->learnPopups().popupColorLearn(request, false);
}

void OstrellaAppDelegate::popupInputControlLearnStartColorDetailView(const MIDILearnRequest& request)
{
    midi_->learnPopups().popupColorLearn(request, true);
}

void OstrellaAppDelegate::popupInputControlLearnXYComboDetailView(const MIDILearnRequest& request)
{
    midi_->learnPopups().popupXYComboLearn(request);
}

void OstrellaAppDelegate::popupInputControlLearnExtrasDetailView(const MIDILearnRequest& request)
{
    midi_->learnPopups().popupExtrasLearn(request);
}

bool OstrellaAppDelegate::inMIDILearnMode() const
{
    return midi_->learn().state().inMIDILearnMode;
}

void OstrellaAppDelegate::doMIDIaction(int code)
{
    commands_->doMIDIaction(code);
}

void OstrellaAppDelegate::remoteControlReceived(const RemoteControlEvent& event)
{
    commands_->remoteControlReceived(event);
}

void OstrellaAppDelegate::iPodControlsPrefDidChange()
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
    gestures_->loadFirstCueScene();
}

void OstrellaAppDelegate::loadNextCueScene()
{
    gestures_->loadNextCueScene();
}

void OstrellaAppDelegate::loadPreviousCueScene()
{
    gestures_->loadPreviousCueScene();
}

void OstrellaAppDelegate::subscribeOSCInput()
{
    // The callback captures a bare this, which does not keep the delegate alive.
    osc_->subscribe([this] { oscEnabledDidChange(); });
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
void OstrellaAppDelegate::oscEnabledDidChange()
{
    // The current status is stored first because the test below reads the stored value; without
    // this step it would judge by an older one.
    network_.setLocalWiFiConnectionStatus(network_.currentReachabilityStatus());
    if (network_.localWiFiConnectionStatus() == SenderActivation::kReachableViaWiFi) {
        restartOSCInputService();
        return;
    }
    // Storing false keeps a later restartOSCInputService() from creating a client until the
    // setting is turned on again.
    UserDefaults::standard().setBool(SettingsKey::OSCInputEnabled, false);
    network_.showNoWiFiAlert();
}

QString OstrellaAppDelegate::midiLearnMessageDescription() const
{
    // Channel dependence is passed in with each call, so the text is built from the value as it
    // stands now.
    return midi_->learn().midiLearnMessageDescription(midi_->midiMapChannelDependent());
}

void OstrellaAppDelegate::blackoutAction()
{
    output_->blackoutAction();
    coverFlow_->showBlackoutLabel();
}

void OstrellaAppDelegate::setMasterDMXOutputLevel(float level)
{
    output_->setMasterDMXOutputLevel(level);
}

void OstrellaAppDelegate::trackValuesDidChange()
{
    output_->outputDataDidChangeFromFader();
}

void OstrellaAppDelegate::releaseOSCInputService()
{
    // The delegate owns the client, so reset() destroys it and leaves the pointer null; with no
    // client the call changes nothing.
    oscMasterClient_.reset();
}

void OstrellaAppDelegate::restartOSCInputService()
{
    // The old client is destroyed before the setting is read, so two clients never exist side by
    // side, and with OSC input switched off this method ends with none.
    releaseOSCInputService();
    UserDefaults& settings = UserDefaults::standard();
    if (settings.boolForKey(SettingsKey::OSCInputEnabled))
        oscMasterClient_ = std::make_unique<OSCClient>(settings.integerForKey(SettingsKey::OSCInputPort));
    // The spacing is worked out on each call of the function, so a changed frame rate counts
    // without a restart: a rate of 40 gives 1.0 / 40 = 0.025. The check is needed because no
    // client exists while the setting is off.
    if (oscMasterClient_)
        oscMasterClient_->setPostSpacing([this] { return 1.0 / double(engine_.state().frameRate); });
}
