/*
 * Decides for each incoming MIDI message whether Show Control, a waiting learn panel or the
 * learned maps handle it. Sources and accessory both deliver through receiver_, which calls
 * midiReceived, so the same filters apply to both. launch connects the two inputs, while a source
 * change before launch creates sources_ on demand from the shared manager. Learning, its pop-ups
 * and the map actions share the one store_.
 */
#include "remote/MIDIInputController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/midi/MIDIAccessoryClient.h"
#include "platform/midi/QNMIDIManager.h"
#include "remote/MIDIMessage.h"
#include "remote/MIDIMessageText.h"
#include "remote/MIDISettingsKeys.h"
#include "remote/MIDISourceSelection.h"
#include "screens/MIDIStatusScreen.h"
#include "screens/MainWindowScreen.h"
#include "screens/StatusScreen.h"
#include "screens/TrackDetailScreen.h"
#include "show/ShowData.h"

#include <QFileInfo>

// Members are built in the order of their declaration, so store_ and stacks_ must stay declared
// before the members that take them here. popups_ gets a lambda instead of the flag's value,
// because midiMapChannelDependent_ is initialised last and can change later.
MIDIInputController::MIDIInputController(
    ShowData& show, OutputEngine& engine, RemoteControlOwner& owner, const RemoteScreens& screens)
    : mainWindow_(screens.mainWindow)
    , midiStatus_(screens.midiStatus)
    , status_(screens.status)
    , stacks_(show, engine)
    , learn_(show, engine, store_, screens)
    , popups_(
          show, store_, learn_, screens.midiLearnHost, screens.mainWindow, [this] { return midiMapChannelDependent_; })
    , actions_(show, engine, owner, stacks_, store_, screens)
    , showControl_(
          show, engine, owner, stacks_, [this](const QString& text) { showStatus(text); }, screens)
    , receiver_([this](const QByteArray& message) { midiReceived(message); })
    , midiMapChannelDependent_(UserDefaults::standard().boolForKey(MIDISettingsKey::MIDIMapChannelDependent))
{
}

MIDIInputController::~MIDIInputController()
{
    // The accessory was given a pointer to receiver_ and the observers capture this, so both ties
    // are cut before the members go.
    shutDownAccessory();
    NotificationCenter::defaultCenter().removeObserver(this);
}

bool MIDIInputController::midiConnected() const
{
    return sources_ && sources_->midiConnected();
}

MIDISourceSelection& MIDIInputController::sources(QNMIDIManager& manager)
{
    // The manager counts only when the selection is created; while one exists, the argument is
    // ignored.
    if (!sources_) {
        sources_ = std::make_unique<MIDISourceSelection>(manager, receiver_,
            MIDISourceSelection::Hooks{
                [] { return MIDIAccessoryClient::sharedController().isHardwareConnected(); },
                [this] { enterConnected(); },
                [this] { enterDisconnected(); },
                [this] { updateStatusScreen(); },
            });
    }
    return *sources_;
}

void MIDIInputController::launch(QNMIDIManager& manager)
{
    // Drops a selection that an earlier source change may have made, so that the manager passed
    // here is the one used.
    sources_.reset();
    sources(manager).launch();
    MIDIAccessoryClient& accessory = MIDIAccessoryClient::sharedController();
    accessory.start(&receiver_);
    accessoryStarted_ = true;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Clears the observers of an earlier launch, which would otherwise make one accessory event
    // run its handler twice.
    center.removeObserver(this);
    center.addObserver(
        MIDIAccessoryClient::didConnectNotification, nullptr, [this] { accessoryConnected(); }, this);
    center.addObserver(
        MIDIAccessoryClient::didDisconnectNotification, nullptr, [this] { accessoryDisconnected(); }, this);
}

void MIDIInputController::shutDownAccessory()
{
    // The flag keeps the destructor from shutting the accessory down again after termination did,
    // or when launch never ran.
    if (accessoryStarted_)
        MIDIAccessoryClient::sharedController().shutdown();
    accessoryStarted_ = false;
}

void MIDIInputController::midiReceived(const QByteArray& bytes)
{
    if (bytes.isEmpty() || mainWindow_->isPresentingModal() || mainWindow_->appInActive())
        return;
    const MIDIMessage message(bytes);
    // System messages leave here, so the voice input switch and the listen channel below do not
    // affect Show Control. The modal and inactive checks above do.
    if (message.isSystem()) {
        showControl_.read(bytes);
        return;
    }
    // Data bytes without a status byte (running status is not expanded) are no message.
    if (message.status() < MIDIMessage::kNoteOff)
        return;
    const UserDefaults& settings = UserDefaults::standard();
    if (!settings.boolForKey(MIDISettingsKey::MIDIVoiceInputEnabled)
        || !message.isOnListenChannel(settings.integerForKey(MIDISettingsKey::MListenChannel)))
        return;
    const QString text = MIDIMessageText::liveDescription(bytes, midiMapChannelDependent_);
    // Being in learn mode is not enough to consume a message. When no panel is waiting,
    // takeMessage returns false and the message goes on to the maps, with inLearnMode telling them
    // so.
    const bool inLearnMode = learn_.state().inMIDILearnMode;
    if (inLearnMode && learn_.takeMessage(message, text, midiMapChannelDependent_))
        return;
    if (actions_.dispatch(message, midiMapChannelDependent_, inLearnMode) == MIDIMapActions::Outcome::ShowMessage)
        showStatus(text);
}

void MIDIInputController::showStatus(const QString& text)
{
    midiStatus_->setInputText(text);
}

void MIDIInputController::updateStatusScreen()
{
    status_->update();
}

void MIDIInputController::midiSourceDidChange()
{
    sources(QNMIDIManager::sharedInstance()).midiSourceDidChange();
}

void MIDIInputController::midiSetupChanged()
{
    sources(QNMIDIManager::sharedInstance()).midiSetupChanged();
}

void MIDIInputController::accessoryConnected()
{
    sources(QNMIDIManager::sharedInstance()).accessoryConnected();
}

void MIDIInputController::accessoryDisconnected()
{
    sources(QNMIDIManager::sharedInstance()).accessoryDisconnected();
}

void MIDIInputController::enterConnected()
{
    updateStatusScreen();
}

void MIDIInputController::enterDisconnected()
{
    updateStatusScreen();
    learn_.midiDeviceLost();
}

void MIDIInputController::midiMapChannelDependentDidChange()
{
    // midiReceived uses this cached copy, so a changed setting has no effect on messages until
    // this runs.
    midiMapChannelDependent_ = UserDefaults::standard().boolForKey(MIDISettingsKey::MIDIMapChannelDependent);
}

void MIDIInputController::reloadSelectedMIDIMap()
{
    const auto selected = UserDefaults::standard().stringForKey(MIDIMapStore::selectedMapKey);
    const auto path = MIDIMapStore::selectedMapPath();
    // An unset selection and the default name skip the file check and go straight to loading. With
    // a custom name whose file is missing, the default name is stored and the change is posted,
    // and this method returns without loading the map itself.
    if (selected && *selected != MIDIMapStore::defaultMapName && !(path && QFileInfo::exists(*path))) {
        UserDefaults::standard().setString(MIDIMapStore::selectedMapKey, MIDIMapStore::defaultMapName);
        NotificationCenter::defaultCenter().post(MIDIMapStore::kSelectedMapDidChangeNotification);
        return;
    }
    store_.loadSelectedMIDIMap();
}
