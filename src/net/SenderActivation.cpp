/*
 * Switches the Art-Net node and the sACN sender on and off as settings, network, sleep and the
 * paired file server demand, and keeps the light, status screen and alerts in step. Handlers
 * create or release a sender, then run a connection check that either starts the output tick or
 * turns the sender's setting off and reports why. The engine is told after senders or their ports
 * change. Art-Net is handled before sACN, because the sACN check looks at the Art-Net switches to
 * decide who starts the tick. A sender may exist without being connected, and the two cases are
 * treated differently throughout.
 */
#include "net/SenderActivation.h"

#include "engine/OutputEngine.h"
#include "net/NetNotifications.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInterfaces.h"
#include "platform/net/ReachabilityMonitor.h"
#include "screens/DMXInputMonitor.h"
#include "screens/NetworkStatusWindow.h"
#include "screens/StatusScreen.h"
#include "show/SettingsKeys.h"

#include <algorithm>

namespace {
const QString kStatusOn = QStringLiteral("status_on.png");
const QString kStatusOff = QStringLiteral("status_off.png");
const QString kNoWiFiBezelMessage = QStringLiteral("No Wi-Fi");
const QString kNoWiFiBezelIcon = QStringLiteral("bezelicon_airport_off.png");

const QString kArtNetWarning = QStringLiteral("Art-Net Warning");
const QString kSACNWarning = QStringLiteral("sACN Warning");
const QString kConsoleWarning = QStringLiteral("Ostrella Warning");
const QString kSocketInUse = QStringLiteral("Socket already in use.");
const QString kNoWiFiMessage = QStringLiteral("No Wi-Fi network detected");
const QString kUnusableTargetNotice = QStringLiteral("Art-Net unicast target unusable: %1. Nothing is sent.");
const QString kPairedServerNotice = QStringLiteral("Art-Net and sACN are stopped while the paired file server runs.");

constexpr float kMinimumFrameRate = 10.0f;
constexpr float kDefaultFrameRate = 30.0f;
// A higher setting would run the tick and the senders flat out and stall fades.
constexpr float kMaximumFrameRate = 44.0f;
// Added to one frame period before a re-created sACN sender starts.
constexpr double kRestartMarginSeconds = 0.01;

UserDefaults& settings()
{
    return UserDefaults::standard();
}

bool setting(QLatin1String key)
{
    return settings().boolForKey(key);
}

void switchOff(QLatin1String key)
{
    settings().setBool(key, false);
}

void post(Topic<NoPayload> topic)
{
    NotificationCenter::defaultCenter().post(topic);
}
} // namespace

// Low values get the default instead of the minimum: 0 and 9 give 30, 10 stays 10, and 60 is cut
// to 44. The result is therefore never zero, which the division in the sACN restart relies on.
float SenderActivation::frameRateFromSetting(int framesPerSecond)
{
    const float rate = float(framesPerSecond);
    return rate < kMinimumFrameRate ? kDefaultFrameRate : std::min(rate, kMaximumFrameRate);
}

// An empty reachability function is replaced by one that asks the local Wi-Fi monitor anew at each
// call.
SenderActivation::SenderActivation(SenderActivationOwner& owner, OutputEngine& engine, ArtNetNetwork& artNet,
    SenderConnectionState& connection, PasswordStore& passwordStore, Screens screens, Reachability reachability,
    Clock& clock)
    : owner_(owner)
    , engine_(engine)
    , artNet_(artNet)
    , connection_(connection)
    , passwordStore_(passwordStore)
    , reachability_(reachability
              ? std::move(reachability)
              : [] { return ReachabilityMonitor::reachabilityForLocalWiFi().currentReachabilityStatus(); })
    , clock_(clock)
    , statusScreen_(screens.status)
    , window_(screens.window)
    , inputMonitor_(screens.inputMonitor)
{
    // The handler captures this object and is kept by the Art-Net side for later nodes too, so the
    // destructor has to take it back.
    artNet_.setUnusableTargetHandler([this] { updateStatusScreen(); });
}

SenderActivation::~SenderActivation()
{
    // Also clears the handler in a node that is still running, which outlives this object when the
    // Art-Net side does.
    artNet_.setUnusableTargetHandler({});
    releaseSACNSender();
}

// --- Creating and releasing the senders ---

bool SenderActivation::hasConnectedNode() const
{
    const auto& node = artNet_.artnetMasterNode();
    return node && node->isConnected();
}

void SenderActivation::createArtNetNode(const QString& longNameFormat)
{
    artNet_.createNode(longNameFormat, engine_.frameOnStage());
}

void SenderActivation::startSACNSender()
{
    // Universe, priority and interface are read once, here. A change in the settings reaches the
    // stream only through a new sender; without a chosen interface an empty name is passed.
    auto sender = std::make_shared<sACNMasterController>(settings().integerForKey(SettingsKey::sACNOutUniverse),
        settings().integerForKey(SettingsKey::sACNPriority), chosenInterfaceName().value_or(QString()).toStdString(),
        passwordStore_);
    // Started with the current stage frame before the engine can send through it. Whether the
    // start worked is not looked at here; callers find out through isConnected or the check.
    sender->startOutputWithUniverse1(engine_.frameOnStage());
    sACNMasterNode_ = sender;
    engine_.senders().setSACNSender(std::move(sender));
}

void SenderActivation::bringUpSACNSender()
{
    startSACNSender();
    // The light goes on first, because the check that follows may have to turn it off again.
    setStatusImage(true);
    checkForSACNConnection();
    engine_.sendersDidChange();
}

void SenderActivation::releaseSACNSender()
{
    if (!sACNMasterNode_)
        return;
    // This copy keeps the sender alive after both the member and the engine have let go of it, so
    // that it can still be stopped in order.
    const std::shared_ptr<sACNMasterController> sender = sACNMasterNode_;
    sACNMasterNode_.reset();
    engine_.senders().setSACNSender(nullptr);
    sender->stopDestroy();
}

void SenderActivation::resumeStackPlaybackAfterSleep()
{
    OutputState& output = engine_.state();
    // Resumes only in stacks mode, and only playback that sleep had interrupted and nobody has
    // restarted since.
    if (output.appDataOutputMode == OutputState::kStacksMode && output.wasPlayingBeforeSleep && !output.isPlaying) {
        owner_.resumeStackPlayback();
        // Cleared so that playback resumes once, although both the Art-Net and the sACN activation
        // call this.
        output.wasPlayingBeforeSleep = false;
    }
}

void SenderActivation::updateInputButton()
{
    // Both switches must be on: input without a node has nothing to show.
    window_->setInputButtonEnabled(setting(SettingsKey::NodeEnabled) && setting(SettingsKey::NodeInputEnabled));
}

// --- Activation ---

void SenderActivation::activateArtNet()
{
    // From now on a network change may bring the sACN stream back; before the first check
    // reachabilityChanged leaves it alone.
    networkChecked_ = true;
    // Has to come before the sACN activation. If the node fails, its check turns NodeEnabled off,
    // and the sACN check then sees that it must start the tick itself.
    activateArtNetNode();
    activateSACN();
    // Without a mask the stored one is removed, so that the mask of an earlier network does not
    // linger.
    if (const auto mask = getEn0SubnetMask())
        settings().setString(SettingsKey::NetworkSubnetMask, *mask);
    else
        settings().removeObjectForKey(SettingsKey::NetworkSubnetMask);
    owner_.restartOSCInputService();
}

void SenderActivation::activateArtNetNode()
{
    // Keeps a node that already exists, unlike the sACN activation, which always starts afresh.
    artNet_.activateArtNet(engine_.frameOnStage());
    if (setting(SettingsKey::NodeEnabled))
        resumeStackPlaybackAfterSleep();
    // Runs with Art-Net switched off as well; the missing sender then leaves the light alone, but
    // network state and address are still refreshed.
    checkForArtNodeConnection();
    updateInputButton();
    engine_.sendersDidChange();
}

void SenderActivation::activateSACN()
{
    // Released whatever the setting says, so with the switch off this is what ends the stream.
    releaseSACNSender();
    if (setting(SettingsKey::sACNEnabled)) {
        startSACNSender();
        setStatusImage(true);
        updateStatusScreen();
        resumeStackPlaybackAfterSleep();
    }
    checkForSACNConnection();
    engine_.sendersDidChange();
}

// --- Checks ---

// The two checks differ only in these.
struct SenderActivation::SenderCheck {
    // Null when no sender exists, which the check treats differently from one that failed to
    // connect.
    const DMXSender* sender;
    // Whether the tick is to be started when the sender is connected.
    bool startsTick;
    // Turned off when the sender failed or there is no Wi-Fi.
    QLatin1String enabledKey;
    const QString& warningTitle;
    // The status icon stays on after a failed sender while this setting is on.
    QLatin1String keepsIconOnKey;
    // Posted by each check that does not end with a connected sender, including one made without
    // any sender.
    Topic<NoPayload> notification;
};

void SenderActivation::checkForArtNodeConnection()
{
    // The tick is needed only for output; a node that merely receives does not start it.
    checkConnection({artNet_.artnetMasterNode().get(), setting(SettingsKey::NodeOutputEnabled),
        SettingsKey::NodeEnabled, kArtNetWarning, SettingsKey::sACNEnabled, NotificationName::ArtNetConnectionError});
}

// A sending Art-Net node has had its own check start the tick already.
void SenderActivation::checkForSACNConnection()
{
    const bool artNetSends = setting(SettingsKey::NodeEnabled) && setting(SettingsKey::NodeOutputEnabled);
    checkConnection({sACNMasterNode_.get(), setting(SettingsKey::sACNEnabled) && !artNetSends, SettingsKey::sACNEnabled,
        kSACNWarning, SettingsKey::NodeOutputEnabled, NotificationName::sACNConnectionError});
}

void SenderActivation::checkConnection(const SenderCheck& check)
{
    // Asked anew at each check, so the decision does not rest on a status from before a network
    // change.
    setLocalWiFiConnectionStatus(reachability_());
    if (localWiFiConnectionStatus() == kReachableViaWiFi) {
        if (check.sender && check.sender->isConnected()) {
            setStatusImage(true);
            updateStatusScreen();
            showConnected(true);
            // The return skips the notification below, which belongs to the other outcomes.
            if (check.startsTick)
                owner_.resetOutputTimer();
            return;
        }
        // The sender exists but has no connection: its switch goes off and the operator is told.
        // The object itself stays in place; a later release or activation clears it away.
        if (check.sender) {
            switchOff(check.enabledKey);
            showAlert(check.warningTitle, kSocketInUse);
            if (!setting(check.keepsIconOnKey))
                setStatusImage(false);
            updateStatusScreen();
            hideInputDetails();
        }
        // The network is there even though the sender is not, so the status screen still shows the
        // address.
        showConnected(true);
    } else {
        // Without Wi-Fi the switch goes off whether or not a sender exists.
        switchOff(check.enabledKey);
        showNoWiFi();
    }
    post(check.notification);
}

void SenderActivation::showNoWiFiAlert()
{
    showAlert(kConsoleWarning, kNoWiFiMessage);
}

void SenderActivation::showNoWiFi()
{
    showNoWiFiAlert();
    setStatusImage(false);
    updateStatusScreen();
    showConnected(false);
    hideInputDetails();
}

// --- Network changes ---

void SenderActivation::reachabilityChanged()
{
    setLocalWiFiConnectionStatus(reachability_());
    const bool hasNetwork = localWiFiConnectionStatus() == kReachableViaWiFi;
    // The network went away during sleep while the connection was being held. Everything is
    // released, but the switches are not touched, so the next activation can bring the same
    // senders back.
    if (connection_.isAsleep && connection_.keepConnectionAlive && !hasNetwork) {
        owner_.stopOutputTimer();
        artNet_.releaseNode();
        owner_.stopStackPlayScreen();
        // Lets showNoWiFiAfterCheck alert the operator later, when there is still no network after
        // sleep.
        connection_.wasConnectedBeforeSleep = true;
        window_->hideMessageBezel();
        // A further report during sleep now takes the ordinary path below, where the sleep check
        // returns before the switches are turned off.
        connection_.keepConnectionAlive = false;
        owner_.releaseOSCInputService();
        releaseSACNSender();
        return;
    }

    // Any change the monitor reports ends a connected node, whether or not there is a network.
    if (hasConnectedNode()) {
        // This also empties the node slot, so the test for a node further down finds only one that
        // existed without a connection.
        artNet_.releaseNode();
        switchOff(SettingsKey::NodeEnabled);
        setStatusImage(false);
        updateStatusScreen();
        hideInputDetails();
    }
    owner_.releaseOSCInputService();
    releaseSACNSender();

    if (hasNetwork) {
        // A node still here was never connected or has lost its connection. Its switch goes off,
        // and the light stays on only if sACN is enabled.
        if (artNet_.artnetMasterNode()) {
            switchOff(SettingsKey::NodeEnabled);
            if (!setting(SettingsKey::sACNEnabled))
                setStatusImage(false);
            updateStatusScreen();
            hideInputDetails();
        }
        showConnected(true);
        // The sACN switch outlives a network change, so the stream comes back with the
        // network, as it does when the console becomes active; it stayed silent with its switch
        // on (and the status light on after a new address) until switched off and on again.
        if (setting(SettingsKey::sACNEnabled) && networkChecked_ && !connection_.isAsleep && !pairedServerRuns_)
            bringUpSACNSender();
    } else {
        window_->removeMessageBezel();
        // During sleep no switch is changed and no warning shown, since the senders are expected
        // to return on waking.
        if (connection_.isAsleep)
            return;
        // Only the Art-Net switch goes off; the sACN one is kept, so that the stream can return
        // with the network.
        switchOff(SettingsKey::NodeEnabled);
        setStatusImage(false);
        updateStatusScreen();
        showConnected(false);
        hideInputDetails();
        window_->showWiFiWarning(LocalizedStrings::localizedString(kNoWiFiBezelMessage), kNoWiFiBezelIcon);
    }
    // Reached with and without a network; only the two returns for a sleeping console skip it.
    post(NotificationName::ArtNetConnectionError);
}

void SenderActivation::showNoWiFiAfterCheck(bool afterWait)
{
    // A check that found no network counts as well, so a network that appears later may start the
    // sACN stream.
    networkChecked_ = true;
    switchOff(SettingsKey::NodeEnabled);
    // After a wait the light goes off in any case; before it, an enabled sACN keeps the light on.
    if (afterWait || !setting(SettingsKey::sACNEnabled))
        setStatusImage(false);
    updateStatusScreen();
    showConnected(false);
    hideInputDetails();
    // The alert is kept for a console that lost its connection in sleep; otherwise the status
    // screen alone tells of it.
    if (connection_.wasConnectedBeforeSleep)
        showAlert(kConsoleWarning, kNoWiFiMessage);
}

// --- The application's life ---

void SenderActivation::setArtNetNodeInBackgroundMode(bool inBackground)
{
    artNet_.setInBackgroundMode(inBackground);
}

// The result has three states: empty when there was no sender, false when there was only an
// unconnected node, true when a node was connected or an sACN sender existed.
std::optional<bool> SenderActivation::stopAndReleaseSenders()
{
    std::optional<bool> wasConnected;
    if (artNet_.artnetMasterNode())
        wasConnected = artNet_.releaseNode();
    // An sACN sender counts by existing, connected or not, and overrides a false from the node.
    if (sACNMasterNode_)
        wasConnected = true;
    releaseSACNSender();
    return wasConnected;
}

// --- Settings handlers ---

// Follows the node, not the setting: a connected node goes, otherwise a new one comes.
void SenderActivation::nodeEnabledDidChange()
{
    if (hasConnectedNode()) {
        artNet_.releaseNode();
        if (!setting(SettingsKey::sACNEnabled))
            setStatusImage(false);
        updateStatusScreen();
    } else {
        // Clears away a node that failed to connect. With the switch off nothing else here would
        // do it.
        artNet_.releaseNode();
        // Switched off while no node ran (file server, a node that failed): it stays off.
        if (setting(SettingsKey::NodeEnabled))
            createArtNetNode(ArtNetNetwork::longNameFormat);
        // With the switch off this finds no sender and mainly refreshes the network display.
        // Without Wi-Fi it turns the switch off and alerts.
        checkForArtNodeConnection();
        engine_.sendersDidChange();
    }
    updateInputButton();
}

void SenderActivation::sACNEnabledDidChange()
{
    // Released first in both directions, so switching on never leaves two streams running.
    releaseSACNSender();
    if (setting(SettingsKey::sACNEnabled)) {
        bringUpSACNSender();
    } else if (!setting(SettingsKey::NodeEnabled)) {
        setStatusImage(false);
        // The tick serves both senders, so it stops here only when Art-Net is switched off too.
        owner_.stopOutputTimer();
    }
    updateStatusScreen();
}

void SenderActivation::nodeNameDidChange()
{
    artNet_.renameNode();
}

void SenderActivation::subnetDidChange()
{
    // Without a node there is nothing to tell; the value simply stays in the settings.
    if (const auto& node = artNet_.artnetMasterNode())
        node->setSubnet(uint64_t(settings().integerForKey(SettingsKey::ArtNetSubnet)));
}

void SenderActivation::outPortAddressDidChange()
{
    if (const auto& node = artNet_.artnetMasterNode())
        node->setOutPort(uint64_t(settings().integerForKey(SettingsKey::ArtNetPortAddress)));
}

void SenderActivation::inPortAddressDidChange()
{
    if (const auto& node = artNet_.artnetMasterNode())
        node->setInPort(uint64_t(settings().integerForKey(SettingsKey::ArtNetInPortAddress)));
}

void SenderActivation::passthroughEnabledDidChange()
{
    if (const auto& node = artNet_.artnetMasterNode())
        node->setPassthroughEnabled(setting(SettingsKey::PassthroughEnabled));
}

void SenderActivation::changeSavePowerSettings()
{
    if (const auto& node = artNet_.artnetMasterNode())
        node->setPowerSavingEnabled(setting(SettingsKey::PowerSavingEnabled));
}

void SenderActivation::nodeOutputEnabledDidChange()
{
    // A port is switched only on a connected node; for the rest, the stored setting takes effect
    // with a later check.
    if (!hasConnectedNode())
        return;
    const bool outputOn = setting(SettingsKey::NodeOutputEnabled);
    // The universe picker may have moved a switched-off direction without telling the node.
    if (outputOn)
        outPortAddressDidChange();
    artNet_.artnetMasterNode()->setPortEnabled(outputOn, ARTNETMasterNode::PortDirection::Output);
    // The engine hears of the port change before the tick is restarted or stopped.
    engine_.sendersDidChange();
    if (outputOn)
        owner_.resetOutputTimer();
    else if (!setting(SettingsKey::sACNEnabled))
        owner_.stopOutputTimer();
}

void SenderActivation::nodeInputEnabledDidChange()
{
    if (!hasConnectedNode())
        return;
    const bool inputOn = setting(SettingsKey::NodeInputEnabled);
    if (inputOn)
        inPortAddressDidChange();
    artNet_.artnetMasterNode()->setPortEnabled(inputOn, ARTNETMasterNode::PortDirection::Input);
    // This timer only refreshes the input monitor; it is separate from the output tick.
    if (inputOn)
        artNet_.input().resetInputTimer();
    else
        artNet_.input().stopInputTimer();
    // The node is known to be connected here, so the input switch alone decides, unlike in
    // updateInputButton.
    window_->setInputButtonEnabled(inputOn);
}

void SenderActivation::fpsDidChange()
{
    const float frameRate = frameRateFromSetting(settings().integerForKey(SettingsKey::FPSPref));
    // Kept in the engine's state even without a sender, where the sACN restart reads it for its
    // pause.
    engine_.state().frameRate = frameRate;
    if (const auto& node = artNet_.artnetMasterNode()) {
        node->setFPS(frameRate);
        // An unconnected node takes the new rate but must not start the tick.
        if (node->isConnected()) {
            const bool outputOn = setting(SettingsKey::NodeOutputEnabled);
            node->setPortEnabled(outputOn, ARTNETMasterNode::PortDirection::Output);
            engine_.sendersDidChange();
            if (outputOn)
                owner_.resetOutputTimer();
        }
    }
    if (sACNMasterNode_) {
        sACNMasterNode_->setFPS(frameRate);
        engine_.sendersDidChange();
        // The tick is restarted at most once for each sender, so with both sending it is restarted
        // twice, which leaves it running at the new rate.
        if (setting(SettingsKey::sACNEnabled))
            owner_.resetOutputTimer();
    }
}

void SenderActivation::sACNOutPortPriorityDidChange()
{
    queueSACNSenderRestart();
}

void SenderActivation::sACNOutPortAddressDidChange()
{
    queueSACNSenderRestart();
}

bool SenderActivation::sACNSenderFollowsSettings() const
{
    // The stored numbers go through the sender's own conversions before the comparison. Compared
    // raw, a setting that the conversion alters would look changed each time and restart the
    // stream for nothing.
    return sACNMasterNode_ && sACNMasterNode_->isConnected()
        && sACNMasterNode_->universe()
        == sACNMasterController::universeFromSetting(settings().integerForKey(SettingsKey::sACNOutUniverse))
        && sACNMasterNode_->priority()
        == sACNMasterController::priorityFromSetting(settings().integerForKey(SettingsKey::sACNPriority));
}

// The sACN options screen commits universe and priority one after the other as it is left:
// the sender restarts once, after both, so that the stream moves once and never runs with
// the one and not yet the other.
void SenderActivation::queueSACNSenderRestart()
{
    // The second of two changes finds the flag set and adds nothing; the queued restart reads both
    // settings when it runs.
    if (sACNRestartQueued_)
        return;
    sACNRestartQueued_ = true;
    lifetime_.performOnMainThread([this] {
        // Cleared before the restart, so that a change arriving afterwards can queue another one.
        sACNRestartQueued_ = false;
        restartSACNSenderAfterOneFrame();
    });
}

// The new sender reads universe and priority as it starts; receivers see the old stream end
// a frame before the new one begins.
void SenderActivation::restartSACNSenderAfterOneFrame()
{
    // Leaving the options screen commits both fields, changed or not; receivers must not see
    // the stream end, nor its rate fall back, for nothing.
    if (setting(SettingsKey::sACNEnabled) && sACNSenderFollowsSettings())
        return;
    // Comes before the test of the switch, so a sender left over with sACN turned off is ended
    // too.
    releaseSACNSender();
    if (!setting(SettingsKey::sACNEnabled))
        return;
    // One frame period plus the margin: about 0.043 seconds at 30 frames a second, 0.11 at 10. The
    // call returns only after the wait, so the new sender cannot overlap the old one.
    clock_.sleepFor(secondsToDuration(1.0 / double(engine_.state().frameRate) + kRestartMarginSeconds));
    startSACNSender();
    // A sender that cannot send is reported, as when it is switched on.
    if (!sACNMasterNode_->isConnected())
        checkForSACNConnection();
    engine_.sendersDidChange();
}

// The switches keep the operator's choice; the light and the status screen say that nothing
// is sent meanwhile.
void SenderActivation::turnFileServerOn()
{
    artNet_.releaseNode();
    releaseSACNSender();
    // Must be set before the status screen is updated, which chooses its notice by it. It also
    // keeps a network change from restarting sACN while the server runs.
    pairedServerRuns_ = true;
    setStatusImage(false);
    updateStatusScreen();
}

void SenderActivation::turnFileServerOff()
{
    // Cleared first, because the checks below update the status screen and would otherwise show
    // the server notice again.
    pairedServerRuns_ = false;
    if (setting(SettingsKey::NodeEnabled))
        createArtNetNode(ArtNetNetwork::longNameFormat);
    else
        artNet_.releaseNode();
    // The same order as in activateArtNet: the Art-Net result has to be known before the sACN
    // check decides about the tick.
    checkForArtNodeConnection();
    activateSACN();
    updateStatusScreen();
}

void SenderActivation::artNetPollDidReply(const ArtNetNodeEntryList& nodes)
{
    // Stored before it is shown, so the list remains available after the notification is over.
    artNet_.setArtnetNodeList(nodes);
    statusScreen_->setArtnetNodes(artNet_.artnetNodeList());
}

// --- Status display ---

void SenderActivation::setStatusImage(bool on)
{
    window_->setStatusImage(on ? kStatusOn : kStatusOff);
}

void SenderActivation::updateStatusScreen()
{
    const auto& node = artNet_.artnetMasterNode();
    const QString unusable = node ? node->unusableTarget() : QString();
    // The file server's notice wins over an unusable target; an empty text takes an earlier notice
    // away.
    if (pairedServerRuns_)
        statusScreen_->setOutputNotice(LocalizedStrings::localizedString(kPairedServerNotice));
    else
        statusScreen_->setOutputNotice(
            unusable.isEmpty() ? QString() : LocalizedStrings::localizedString(kUnusableTargetNotice).arg(unusable));
    statusScreen_->update();
}

// The status screen learns whether there is a network and, with one, the console's address.
void SenderActivation::showConnected(bool connected)
{
    statusScreen_->setIsConnected(connected);
    // Without a network the address is left as it was and only the connection state changes.
    if (connected)
        statusScreen_->setIpAddress(localIPv4String().value_or(QString()));
    statusScreen_->updateUI();
}

void SenderActivation::hideInputDetails()
{
    inputMonitor_->hideInputDetails();
}

void SenderActivation::showAlert(const QString& title, const QString& message)
{
    // Title and message arrive untranslated and are translated here, so callers must not pass text
    // that is already localized.
    owner_.presentAlert(LocalizedStrings::localizedString(title), LocalizedStrings::localizedString(message),
        LocalizedStrings::localizedString(ButtonTitle::kOK));
}
