/*
 * Drives the activation through its public calls and checks the outcome from both sides: what it
 * tells the console's screens and owner, and which packets actually reach the network. The fixture
 * supplies recorders in place of the screens and the owner, a network status the test can change
 * at will, and settings that start fresh for each test. Settings are written first and the
 * matching change handler is called afterwards, because several tests check what a setting does
 * before or without its handler. Sockets on the multicast group or the Art-Net port then show the
 * universe, priority and levels sent.
 */
#include "net/SenderActivation.h"

#include "ArtNetTestPeer.h"
#include "MulticastTestSocket.h"
#include "engine/OutputEngine.h"
#include "net/E131Packet.h"
#include "net/NetNotifications.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/PasswordStore.h"
#include "screens/DMXInputMonitor.h"
#include "screens/NetworkStatusWindow.h"
#include "screens/StatusScreen.h"
#include "show/SettingsKeys.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <gtest/gtest.h>
#include <map>

// Real senders on the loopback of a network namespace of the test's own; the network status
// the activation sees is the test's to set.
namespace {
using Bytes = std::vector<uint8_t>;
using Alert = std::array<QString, 3>;

const QString kStatusOn = QStringLiteral("status_on.png");
const QString kStatusOff = QStringLiteral("status_off.png");
// Title, message and button, in the order in which RecordingOwner stores an alert, so whole alerts
// can be compared.
const Alert kNoWiFiAlert{"Ostrella Warning", "No Wi-Fi network detected", "OK"};
// The status the tests store in the fixture's network to take the network away; the activation
// must report the same value back.
constexpr int kNoNetwork = 0;

// Only counts the calls and keeps the alerts. No timer, stack or OSC service runs behind it, so a
// test sees just what the activation asked for.
struct RecordingOwner : SenderActivationOwner {
    void resetOutputTimer() override { ++outputTimerResets; }
    void stopOutputTimer() override { ++outputTimerStops; }
    void resumeStackPlayback() override { ++stackResumes; }
    void stopStackPlayScreen() override { ++playScreenStops; }
    void restartOSCInputService() override { ++oscRestarts; }
    void releaseOSCInputService() override { ++oscReleases; }
    void presentAlert(const QString& title, const QString& message, const QString& button) override
    {
        alerts.push_back({title, message, button});
    }

    int outputTimerResets = 0;
    int outputTimerStops = 0;
    int stackResumes = 0;
    int playScreenStops = 0;
    int oscRestarts = 0;
    int oscReleases = 0;
    std::vector<Alert> alerts;
};

// Keeps the last image and button state but collects the warnings in a list, so a warning shown
// twice fails a comparison with a single one.
struct RecordingWindow : NetworkStatusWindow {
    void setStatusImage(const QString& imageName) override { statusImage = imageName; }
    void setInputButtonEnabled(bool enabled) override { inputButtonEnabled = enabled; }
    void hideMessageBezel() override { ++bezelsHidden; }
    void removeMessageBezel() override { ++bezelsRemoved; }
    void showWiFiWarning(const QString& message, const QString& icon) override
    {
        // Joins text and icon into one string: "No Wi-Fi" and "bezelicon_airport_off.png" are
        // compared as "No Wi-Fi bezelicon_airport_off.png".
        wiFiWarnings.push_back(message + " " + icon);
    }

    QString statusImage;
    // Stays empty until the first call, so a button that was never set equals neither true nor
    // false.
    std::optional<bool> inputButtonEnabled;
    int bezelsHidden = 0;
    int bezelsRemoved = 0;
    QStringList wiFiWarnings;
};

struct RecordingStatusScreen : StatusScreen {
    void update() override { ++updates; }
    void setIsConnected(bool connected) override { isConnected = connected; }
    void setIpAddress(const QString& address) override { ipAddress = address; }
    void updateUI() override { ++redraws; }
    void setOutputNotice(const QString& notice) override { outputNotice = notice; }
    void setSaveNotice(const QString&) override {}
    void setArtnetNodes(const ArtNetNodeEntryList& nodes) override { nodeCount = int(nodes.size()); }

    int updates = 0;
    std::optional<bool> isConnected;
    QString ipAddress;
    int redraws = 0;
    // Starts at -1 because 0 is a real count, the one an empty node list gives.
    int nodeCount = -1;
    QString outputNotice;
};

// Reports its channel view as not loaded and ignores all content; the tests read only how often
// the input details were hidden.
struct RecordingInputMonitor : DMXInputMonitor {
    void setUniverseChannels(const std::shared_ptr<DMXChannelList>&) override {}
    bool channelViewLoaded() const override { return false; }
    void setGridContent(const std::shared_ptr<DMXChannelList>&) override {}
    void updateChannelDetail() override {}
    void hideInputDetails() override { ++detailsHidden; }

    int detailsHidden = 0;
};

class SenderActivationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the settings below, which it would otherwise wipe. It keeps the values
        // one test stored from reaching the next. The fixture's members, the activation among
        // them, are already constructed when SetUp runs.
        UserDefaults::resetStandardForTesting();
        for (QLatin1String key : {SettingsKey::NodeEnabled, SettingsKey::NodeOutputEnabled,
                 SettingsKey::NodeInputEnabled, SettingsKey::sACNEnabled})
            settings().setBool(key, true);
        // Off for the tests in general; the one about address changes turns it on to make the node
        // send new frames only.
        settings().setBool(SettingsKey::PowerSavingEnabled, false);
        settings().setInteger(SettingsKey::FPSPref, 30);
        clock.setAutoAdvance(true);
        // Both error topics are counted by name. The observers are registered under this fixture,
        // so the single removeObserver call in TearDown drops them both.
        for (const Topic<NoPayload> topic :
            {NotificationName::ArtNetConnectionError, NotificationName::sACNConnectionError})
            center().addObserver(
                topic, nullptr, [this, topic] { ++posted[topic.name]; }, this);
    }

    // The observers write to the posted map through the fixture pointer, so they have to go before
    // the members are destroyed.
    void TearDown() override { center().removeObserver(this); }

    static UserDefaults& settings() { return UserDefaults::standard(); }
    static NotificationCenter& center() { return NotificationCenter::defaultCenter(); }
    static bool setting(QLatin1String key) { return settings().boolForKey(key); }
    // Looking up a topic that was not posted inserts a zero entry. A test that checks
    // posted.empty() must therefore not call this between clearing the map and the check.
    int postsOf(Topic<NoPayload> topic) { return posted[topic.name]; }

    // The activation reads this through the lambda passed to it below, so a test changes the
    // network simply by storing a new value. Storing alone triggers nothing; reachabilityChanged()
    // or a check has to follow.
    std::atomic<int> network{SenderActivation::kReachableViaWiFi};
    ManualClock clock;
    // The order of these members matters: the engine is built before the Art-Net network that
    // takes its senders, and everything the activation is given is built before the activation.
    OutputEngine engine;
    DmxFrame dmxInputData{};
    std::shared_ptr<DMXChannelList> inputChannels;
    // The "2.1" given here comes back at the end of the node's long name, which
    // ArtNetSwitchFollowsTheNode checks.
    ArtNetNetwork artNet{engine.senders(), "2.1", dmxInputData, inputChannels, {}};
    SenderConnectionState connection;
    PasswordStore passwords{PasswordStore::Backend::File};
    RecordingOwner owner;
    RecordingWindow window;
    RecordingStatusScreen status;
    RecordingInputMonitor monitor;
    // The screen links are made from these pointers rather than from the recorders themselves, so
    // the pointers must be set before the activation is constructed.
    StatusScreen* statusSlot = &status;
    NetworkStatusWindow* windowSlot = &window;
    DMXInputMonitor* monitorSlot = &monitor;
    SenderActivation activation{owner, engine, artNet, connection, passwords,
        {ScreenLink(statusSlot), ScreenLink(windowSlot), ScreenLink(monitorSlot)}, [this] { return network.load(); },
        clock};
    std::map<QString, int> posted;
};

// The universe, priority and slots of the next sACN packet.
struct sACNFrame {
    uint16_t universe = 0;
    uint8_t priority = 0;
    Bytes levels;
};

// Waits up to the default patience of receive(). The result is empty both when nothing arrived and
// when the datagram does not parse as sACN, so callers must check it before reading.
std::optional<sACNFrame> nextSACNFrame(MulticastTestSocket& receiver)
{
    const std::optional<Bytes> datagram = receiver.receive();
    const auto packet = datagram ? E131::parsePacket(*datagram) : std::nullopt;
    if (!packet)
        return std::nullopt;
    return sACNFrame{packet->universe, packet->priority, Bytes(packet->slotData.begin(), packet->slotData.end())};
}

} // namespace

TEST_F(SenderActivationTest, ActivationStartsBothSendersOnTheFrameAndStoppingEndsTheStream)
{
    settings().setInteger(SettingsKey::sACNOutUniverse, 258);
    settings().setInteger(SettingsKey::sACNPriority, 150);
    engine.state().dmxdata.fill(0x11);
    // Both sockets are open before the activation starts, so the first packets cannot be missed.
    MulticastTestSocket sACNReceiver = MulticastTestSocket::receiver("239.255.1.2", E131::kPort);
    UdpTestSocket artNetPeer("0.0.0.0", 6454);

    activation.activateArtNet();

    EXPECT_TRUE(owner.alerts.empty());
    EXPECT_EQ(window.statusImage, kStatusOn);
    EXPECT_EQ(status.isConnected, true);
    EXPECT_EQ(status.ipAddress, "127.0.0.1");
    EXPECT_EQ(window.inputButtonEnabled, true);
    // Only a lower bound here; the exact number of resets is checked in the frame rate test.
    EXPECT_GE(owner.outputTimerResets, 1);
    EXPECT_EQ(owner.oscRestarts, 1);
    EXPECT_EQ(settings().stringForKey(SettingsKey::NetworkSubnetMask), "255.0.0.0");
    EXPECT_EQ(postsOf(NotificationName::ArtNetConnectionError), 0) << "a connected node posts no error";
    EXPECT_EQ(postsOf(NotificationName::sACNConnectionError), 0);
    EXPECT_TRUE(engine.state().outputChanged);
    // The engine must send through the very objects the activation holds. A second instance would
    // leave one side controlling a sender that the other does not feed.
    ASSERT_EQ(engine.senders().sACNSender().get(), activation.sACNMasterNode());
    ASSERT_EQ(engine.senders().artNetNode().get(), activation.artnetMasterNode());

    const auto sACN = nextSACNFrame(sACNReceiver);
    ASSERT_TRUE(sACN);
    EXPECT_EQ(sACN->universe, 258);
    EXPECT_EQ(sACN->priority, 150);
    EXPECT_EQ(sACN->levels, Bytes(512, 0x11));
    // A timeout becomes an empty packet, so the size check below fails the test before the
    // iterator arithmetic could run past the end.
    const auto artDmx = nextArtDmx(artNetPeer).value_or(Bytes());
    // An ArtDmx packet has 18 bytes of header before the levels, so a full universe makes 530
    // bytes.
    ASSERT_EQ(artDmx.size(), 18u + 512u);
    EXPECT_EQ(Bytes(artDmx.begin() + 18, artDmx.end()), Bytes(512, 0x11));

    // The result has three outcomes in mind: a value when there were senders to stop, and nullopt
    // when there were none, as the second call at the end shows.
    EXPECT_EQ(activation.stopAndReleaseSenders(), true);
    EXPECT_FALSE(engine.senders().sACNSender());
    EXPECT_FALSE(engine.senders().artNetNode());
    // Normal packets may still be queued ahead of the end of the stream, so everything is read and
    // only the last three are judged. sACN ends a stream with three packets that carry the
    // terminated option. The size is asserted first because the loop starts at end() - 3.
    const auto tail = sACNReceiver.receiveUntilQuiet();
    ASSERT_GE(tail.size(), 3u);
    for (auto packet = tail.end() - 3; packet != tail.end(); ++packet)
        EXPECT_TRUE(E131::optionTerminated(*packet));
    EXPECT_EQ(activation.stopAndReleaseSenders(), std::nullopt) << "nothing left to stop";
}

TEST_F(SenderActivationTest, ChecksWithoutNetworkWarnAndSwitchTheirSenderOff)
{
    // One row for each sender: its check, the setting the check must clear, the other sender's
    // setting that must survive, and the error it posts.
    struct Case {
        void (SenderActivation::*check)();
        QLatin1String clearedSetting;
        QLatin1String keptSetting;
        Topic<NoPayload> notification;
    };
    const Case cases[] = {
        {&SenderActivation::checkForArtNodeConnection, SettingsKey::NodeEnabled, SettingsKey::sACNEnabled,
            NotificationName::ArtNetConnectionError},
        {&SenderActivation::checkForSACNConnection, SettingsKey::sACNEnabled, SettingsKey::NodeEnabled,
            NotificationName::sACNConnectionError},
    };
    network = kNoNetwork;
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.notification.name).toStdString());
        // Both settings are switched on again in each round, because the first round clears
        // NodeEnabled and the second expects exactly that one to be kept.
        settings().setBool(c.clearedSetting, true);
        settings().setBool(c.keptSetting, true);
        owner.alerts.clear();
        posted.clear();
        monitor.detailsHidden = 0;

        (activation.*c.check)();

        // Comparing the whole list also proves that the warning came once, not once for each
        // sender.
        EXPECT_EQ(owner.alerts, std::vector<Alert>{kNoWiFiAlert});
        EXPECT_FALSE(setting(c.clearedSetting));
        EXPECT_TRUE(setting(c.keptSetting));
        EXPECT_EQ(window.statusImage, kStatusOff);
        EXPECT_EQ(status.isConnected, false);
        EXPECT_EQ(monitor.detailsHidden, 1);
        EXPECT_EQ(postsOf(c.notification), 1);
        EXPECT_EQ(activation.localWiFiConnectionStatus(), kNoNetwork);
    }
}

TEST_F(SenderActivationTest, SendersThatCannotOpenTheirSocketAreReportedAndSwitchedOff)
{
    // An interface that does not exist makes both senders fail to open while the network status
    // still says Wi-Fi. The variable belongs to the whole process, so it is set back to loopback
    // before any expectation is checked.
    qputenv("OSTRELLA_INTERFACE", "nosuch0");
    activation.activateArtNet();
    qputenv("OSTRELLA_INTERFACE", "lo");

    // The order counts as well: the Art-Net alert comes before the sACN one.
    const std::vector<Alert> expected{
        {"Art-Net Warning", "Socket already in use.", "OK"}, {"sACN Warning", "Socket already in use.", "OK"}};
    EXPECT_EQ(owner.alerts, expected);
    EXPECT_FALSE(setting(SettingsKey::NodeEnabled));
    EXPECT_FALSE(setting(SettingsKey::sACNEnabled));
    EXPECT_EQ(postsOf(NotificationName::ArtNetConnectionError), 1);
    EXPECT_EQ(postsOf(NotificationName::sACNConnectionError), 1);
    EXPECT_EQ(status.isConnected, true) << "the network is there; only the sockets failed";
    // Neither sender opened, so there is no output for which the timer would be restarted.
    EXPECT_EQ(owner.outputTimerResets, 0);
}

TEST_F(SenderActivationTest, FrameRateSettingReachesBothSendersByTheRule)
{
    activation.activateArtNet();
    ASSERT_TRUE(activation.artnetMasterNode()->isConnected());
    ASSERT_TRUE(activation.sACNMasterNode()->isConnected());
    // Pairs of setting and resulting rate. Below 10 the rate is 30, from 10 to 44 it is the
    // setting itself, and above that it stays at 44. So 9 gives 30, 10 gives 10, and 45 gives 44,
    // as does a huge value.
    const std::pair<int, float> cases[] = {{5, 30}, {9, 30}, {10, 10}, {25, 25}, {44, 44}, {45, 44}, {1000000000, 44}};
    for (const auto& [setting, rate] : cases) {
        SCOPED_TRACE(setting);
        settings().setInteger(SettingsKey::FPSPref, setting);
        // Cleared in each round so that the flag can only come from this change. Some neighbouring
        // rows give the same rate, such as 5 and 9, and the flag and both timer resets are
        // expected there too.
        engine.state().outputChanged = false;
        const int resetsBefore = owner.outputTimerResets;

        activation.fpsDidChange();

        EXPECT_EQ(engine.state().frameRate, rate);
        EXPECT_EQ(activation.artnetMasterNode()->frameRate(), uint64_t(rate));
        EXPECT_EQ(activation.sACNMasterNode()->frameRate(), uint64_t(rate));
        EXPECT_TRUE(engine.state().outputChanged);
        EXPECT_EQ(owner.outputTimerResets, resetsBefore + 2) << "once for each sender's output";
    }

    // The last round left the running sender at 44, so the default rate read here belongs to the
    // sender made by this call.
    activation.sACNEnabledDidChange();
    EXPECT_EQ(activation.sACNMasterNode()->frameRate(), sACNMasterController::kDefaultFrameRate)
        << "a new sender starts at its own rate until the setting changes again";
}

TEST_F(SenderActivationTest, NoNetworkAfterBecomingActiveSwitchesArtNetOffAndWarnsWhenASenderRan)
{
    // The inputs are the argument of the call, the sACN switch and the state before sleep; the
    // last two fields say what the window and the owner must have been told.
    struct Case {
        bool afterWait;
        bool sACNEnabled;
        bool wasConnectedBeforeSleep;
        QString statusImage;
        bool warns;
    };
    // In these rows the warning and the off image go together with wasConnectedBeforeSleep. The
    // second row has it false and expects neither, although sACN is switched on.
    const Case cases[] = {
        {false, false, true, kStatusOff, true},
        {false, true, false, "", false},
        {true, true, true, kStatusOff, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.afterWait << c.sACNEnabled << c.wasConnectedBeforeSleep);
        settings().setBool(SettingsKey::NodeEnabled, true);
        settings().setBool(SettingsKey::sACNEnabled, c.sACNEnabled);
        connection.wasConnectedBeforeSleep = c.wasConnectedBeforeSleep;
        // The image and alerts of the previous round would otherwise hide whether this call set
        // anything.
        window.statusImage.clear();
        owner.alerts.clear();

        activation.showNoWiFiAfterCheck(c.afterWait);

        EXPECT_FALSE(setting(SettingsKey::NodeEnabled));
        // Only the Art-Net switch is turned off; sACN is compared with the value the row put in,
        // so both on and off must survive.
        EXPECT_EQ(setting(SettingsKey::sACNEnabled), c.sACNEnabled);
        EXPECT_EQ(window.statusImage, c.statusImage);
        EXPECT_EQ(status.isConnected, false);
        EXPECT_EQ(owner.alerts, c.warns ? std::vector<Alert>{kNoWiFiAlert} : std::vector<Alert>{});
    }
}

TEST_F(SenderActivationTest, NetworkLostWhileActiveEndsBothSendersWithOneWarning)
{
    // This test leaves the universe setting alone and listens on the group of universe 1.
    MulticastTestSocket sACNReceiver = MulticastTestSocket::receiver("239.255.0.1", E131::kPort);
    activation.activateArtNet();
    // A packet must have arrived before the network goes, otherwise there would be no running
    // stream whose end could be seen.
    ASSERT_TRUE(sACNReceiver.receive());
    // Drops what the activation may have posted, so the count below belongs to the loss alone.
    posted.clear();
    network = kNoNetwork;

    activation.reachabilityChanged();

    EXPECT_FALSE(activation.artnetMasterNode());
    EXPECT_FALSE(activation.sACNMasterNode());
    EXPECT_FALSE(engine.senders().artNetNode());
    EXPECT_FALSE(engine.senders().sACNSender());
    EXPECT_FALSE(setting(SettingsKey::NodeEnabled));
    EXPECT_TRUE(setting(SettingsKey::sACNEnabled)) << "sACN keeps its setting";
    EXPECT_EQ(window.statusImage, kStatusOff);
    EXPECT_EQ(status.isConnected, false);
    EXPECT_EQ(window.wiFiWarnings, QStringList{"No Wi-Fi bezelicon_airport_off.png"});
    EXPECT_EQ(postsOf(NotificationName::ArtNetConnectionError), 1);
    EXPECT_EQ(owner.oscReleases, 1);
    // The loss is announced by the warning in the window and not by an alert as well.
    EXPECT_TRUE(owner.alerts.empty());
    const auto tail = sACNReceiver.receiveUntilQuiet();
    ASSERT_GE(tail.size(), 3u);
    EXPECT_TRUE(E131::optionTerminated(tail.back()));
}

// sACN keeps its switch through a network change; with the network there it sends the frame
// on stage again, unless it waits for the console to become active or for the paired file
// server to end.
TEST_F(SenderActivationTest, SwitchedOnSACNStreamComesBackWithTheNetwork)
{
    // Each row is one way to reach the same final reachabilityChanged() call, and sends tells
    // whether an sACN sender must exist after it.
    struct Case {
        const char* name;
        bool lostFirst; // else a new address while the network stays
        bool asleep;
        bool pairedServerRuns;
        bool sends;
    };
    const Case cases[] = {
        {"network lost and back", true, false, false, true},
        {"new address", false, false, false, true},
        {"asleep", true, true, false, false},
        {"paired file server running", false, false, true, false},
    };
    // Streams start at priority 100, so a packet with 150 can only come from a sender made after
    // the setting changed.
    constexpr uint8_t kNewPriority = 150;
    // Leaves sACN as the only sender, so the results do not depend on an Art-Net node.
    settings().setBool(SettingsKey::NodeEnabled, false);
    activation.reachabilityChanged();
    EXPECT_FALSE(activation.sACNMasterNode()) << "before becoming active has checked the network";
    DmxFrame onStage;
    onStage.fill(0x66);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new socket for each round, so that packets queued in an earlier round, which may
        // already carry priority 150, are not taken for this one's.
        MulticastTestSocket group = MulticastTestSocket::receiver("239.255.0.1", E131::kPort);
        network = SenderActivation::kReachableViaWiFi;
        settings().setInteger(SettingsKey::sACNPriority, 100);
        activation.activateArtNet();
        // The frame is sent before the interruption and not repeated, so the levels checked below
        // must have been kept for the new sender.
        engine.senders().send(onStage, kDmxChannelCount);
        settings().setInteger(SettingsKey::sACNPriority, kNewPriority); // tells the streams apart
        if (c.pairedServerRuns)
            activation.turnFileServerOn();
        connection.isAsleep = c.asleep;
        // The loss is reported while the network is away. Its return is only stored here and
        // reported by the call after this block, which all rows share.
        if (c.lostFirst) {
            network = kNoNetwork;
            activation.reachabilityChanged();
            network = SenderActivation::kReachableViaWiFi;
        }

        activation.reachabilityChanged();

        EXPECT_TRUE(setting(SettingsKey::sACNEnabled));
        EXPECT_EQ(activation.sACNMasterNode() != nullptr, c.sends);
        // Holds for the rows without a sender too: the engine must then have none either.
        EXPECT_EQ(engine.senders().sACNSender().get(), activation.sACNMasterNode());
        if (c.sends) {
            std::optional<sACNFrame> frame;
            // Packets of the old stream may still be queued, so those with priority 100 are
            // skipped. The loop ends at the first packet with 150, or with an empty frame when
            // nothing more arrives.
            while ((frame = nextSACNFrame(group)) && frame->priority != kNewPriority) {}
            ASSERT_TRUE(frame) << "no packet of the new stream";
            EXPECT_EQ(frame->levels, Bytes(512, 0x66));
            EXPECT_EQ(window.statusImage, kStatusOn);
        }
        // Undoes the row's state for the next one. Ending the file server can bring the sender
        // back, so the senders are stopped last.
        connection.isAsleep = false;
        if (c.pairedServerRuns)
            activation.turnFileServerOff();
        activation.stopAndReleaseSenders();
    }
}

TEST_F(SenderActivationTest, NetworkLostWhileAsleepWithOutputKeptStopsQuietly)
{
    activation.activateArtNet();
    posted.clear();
    // The flag to be remembered starts as false and the one to be used up starts as true, so the
    // two expectations below can only hold if the loss changed them both.
    connection.isAsleep = true;
    connection.keepConnectionAlive = true;
    connection.wasConnectedBeforeSleep = false;
    network = kNoNetwork;

    activation.reachabilityChanged();

    EXPECT_FALSE(activation.artnetMasterNode());
    EXPECT_FALSE(activation.sACNMasterNode());
    EXPECT_TRUE(connection.wasConnectedBeforeSleep);
    EXPECT_FALSE(connection.keepConnectionAlive);
    // Asleep, the loss stops the output timer and the play screen, whereas the switches stay on
    // and no warning or error goes out. Awake, the same loss clears NodeEnabled and warns.
    EXPECT_EQ(owner.outputTimerStops, 1);
    EXPECT_EQ(owner.playScreenStops, 1);
    EXPECT_EQ(window.bezelsHidden, 1);
    EXPECT_TRUE(window.wiFiWarnings.isEmpty());
    EXPECT_TRUE(setting(SettingsKey::NodeEnabled));
    // Works because the map was cleared above and postsOf(), which adds entries, has not been
    // called since.
    EXPECT_TRUE(posted.empty());
}

TEST_F(SenderActivationTest, ArtNetSwitchFollowsTheNode)
{
    activation.activateArtNet();
    ASSERT_TRUE(activation.artnetMasterNode()->isConnected());

    // The handler looks at the node before the setting: a connected node is released, and only
    // without one does the setting decide whether to start a new one. The three calls go through
    // these cases in turn.
    activation.nodeEnabledDidChange(); // the setting still says on
    EXPECT_FALSE(activation.artnetMasterNode()) << "a connected node goes whatever the setting says";

    settings().setBool(SettingsKey::NodeEnabled, false);
    activation.nodeEnabledDidChange();
    EXPECT_FALSE(activation.artnetMasterNode()) << "switching off without a node starts none";
    EXPECT_EQ(window.inputButtonEnabled, false);

    settings().setBool(SettingsKey::NodeEnabled, true);
    activation.nodeEnabledDidChange();
    ASSERT_TRUE(activation.artnetMasterNode());
    EXPECT_TRUE(activation.artnetMasterNode()->isConnected());
    EXPECT_EQ(activation.artnetMasterNode()->longName(), "Quintaro - Ostrella 2.1");
    EXPECT_EQ(window.inputButtonEnabled, true);
}

TEST_F(SenderActivationTest, StatusNamesAnUnusableTarget)
{
    // Selects unicast, with stored bytes that cannot be read as a target. The activation must say
    // so in the status instead of staying silent.
    settings().setBool(SettingsKey::ArtNetOutputMode, true);
    settings().setObject(SettingsKey::ArtNetOutputNode, QByteArray("garbage"));
    activation.activateArtNet();
    EXPECT_EQ(
        status.outputNotice, "Art-Net unicast target unusable: the stored target cannot be read. Nothing is sent.");

    settings().setBool(SettingsKey::ArtNetOutputMode, false);
    // The notice goes away on this notification, with no handler of the activation called by the
    // test.
    center().post(NotificationName::ArtNetOutputModeDidChange);
    EXPECT_TRUE(status.outputNotice.isEmpty()) << "broadcast chosen: nothing to say";
}

// While the paired file server runs nothing is sent and the status says so; after it both
// senders are back, as their switches say.
TEST_F(SenderActivationTest, PairedFileServerStopsBothSendersAndGivesBothBack)
{
    const QString pausedNotice = "Art-Net and sACN are stopped while the paired file server runs.";
    activation.activateArtNet();

    // Nothing changes the settings here, so the on image and the two senders expected later must
    // come from the switches as they stood before.
    activation.turnFileServerOn();
    EXPECT_FALSE(activation.artnetMasterNode());
    EXPECT_FALSE(activation.sACNMasterNode());
    EXPECT_EQ(window.statusImage, kStatusOff);
    EXPECT_EQ(status.outputNotice, pausedNotice);
    EXPECT_TRUE(setting(SettingsKey::NodeEnabled) && setting(SettingsKey::sACNEnabled)) << "the choice stays";

    activation.turnFileServerOff();
    ASSERT_TRUE(activation.artnetMasterNode());
    EXPECT_TRUE(activation.artnetMasterNode()->isConnected());
    ASSERT_TRUE(activation.sACNMasterNode());
    EXPECT_TRUE(activation.sACNMasterNode()->isConnected());
    // The sender is a new object after the pause, and the engine must have been given it again.
    EXPECT_EQ(engine.senders().sACNSender().get(), activation.sACNMasterNode());
    EXPECT_EQ(window.statusImage, kStatusOn);
    EXPECT_TRUE(status.outputNotice.isEmpty());
}

// The tick runs at "FPSPref" from launch; the senders keep their own rate until the setting
// changes while they run.
TEST_F(SenderActivationTest, SendersStartAtTheirOwnRateWhateverTheTickRuns)
{
    settings().setInteger(SettingsKey::FPSPref, 40);
    // Nothing in this test launches the console, so the engine's rate is set by hand. By the rule
    // 40 lies between 10 and 44 and is taken as it is.
    engine.state().frameRate = SenderActivation::frameRateFromSetting(40);
    activation.activateArtNet();
    ASSERT_TRUE(activation.artnetMasterNode() && activation.sACNMasterNode());
    EXPECT_EQ(activation.artnetMasterNode()->frameRate(), ARTNETMasterNode::kDefaultFrameRate);
    EXPECT_EQ(activation.sACNMasterNode()->frameRate(), sACNMasterController::kDefaultFrameRate);
}

TEST_F(SenderActivationTest, UniverseChangeMovesTheStreamToTheNewGroup)
{
    // The last byte of the group is the universe, 1 and then 7. Both groups are joined beforehand,
    // so neither the end of the old stream nor the start of the new one is lost.
    MulticastTestSocket oldGroup = MulticastTestSocket::receiver("239.255.0.1", E131::kPort);
    MulticastTestSocket newGroup = MulticastTestSocket::receiver("239.255.0.7", E131::kPort);
    activation.activateArtNet();
    ASSERT_TRUE(oldGroup.receive());

    settings().setInteger(SettingsKey::sACNOutUniverse, 7);
    activation.sACNOutPortAddressDidChange();
    // The restart runs in the next pass of the main loop.
    QCoreApplication::processEvents();

    // The old group must hear a proper end of stream, or its receivers would have to wait for a
    // timeout to notice that the source has gone.
    const auto tail = oldGroup.receiveUntilQuiet();
    ASSERT_FALSE(tail.empty());
    EXPECT_TRUE(E131::optionTerminated(tail.back()));
    const auto moved = nextSACNFrame(newGroup);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->universe, 7);
    EXPECT_TRUE(owner.alerts.empty());
}

// With power saving the node sends only new frames; a new universe must not wait for the
// keep-alive to hear the frame on stage.
TEST_F(SenderActivationTest, ArtNetAddressChangeSendsTheFrameOnTheNewUniverseAtOnce)
{
    struct Case {
        const char* name;
        QLatin1String key;
        int value;
        void (SenderActivation::*handler)();
        uint8_t universe;
    };
    // The low four bits of the packet's universe byte hold the port address and the high four the
    // subnet: 5 gives 0x05, and subnet 3 gives 3 * 16 = 0x30.
    const Case cases[] = {
        {"port address", SettingsKey::ArtNetPortAddress, 5, &SenderActivation::outPortAddressDidChange, 0x05},
        {"subnet", SettingsKey::ArtNetSubnet, 3, &SenderActivation::subnetDidChange, 0x30},
    };
    // Before the universe byte come 8 bytes of identifier, 2 of opcode, 2 of version, then
    // sequence and physical port, 14 in all.
    constexpr int kSubUniOffset = 14;
    // Has to stay below the node's keep-alive interval. With a longer wait the repeated frame
    // would arrive anyway and the test would pass without the immediate send.
    constexpr int kWellBeforeKeepAliveMs = 600;
    settings().setBool(SettingsKey::PowerSavingEnabled, true);
    settings().setBool(SettingsKey::sACNEnabled, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both parts of the address return to 0, so each round changes just one of them and the
        // other does not show in the expected byte.
        settings().setInteger(SettingsKey::ArtNetPortAddress, 0);
        settings().setInteger(SettingsKey::ArtNetSubnet, 0);
        UdpTestSocket artNetPeer("0.0.0.0", 6454);
        activation.activateArtNet();
        DmxFrame onStage;
        onStage.fill(0x22);
        engine.senders().send(onStage, kDmxChannelCount);
        Bytes sent;
        // Activation may have sent an earlier frame, so packets are read until one ends in 0x22.
        // An empty result means a timeout and ends the loop too.
        do
            sent = nextArtDmx(artNetPeer).value_or(Bytes());
        while (!sent.empty() && sent.back() != 0x22);
        ASSERT_FALSE(sent.empty());

        settings().setInteger(c.key, c.value);
        (activation.*c.handler)();
        QCoreApplication::processEvents();

        const auto moved = nextArtDmx(artNetPeer, kWellBeforeKeepAliveMs);
        ASSERT_TRUE(moved) << "nothing on the new universe before the keep-alive";
        EXPECT_EQ((*moved)[kSubUniOffset], c.universe);
        EXPECT_EQ(Bytes(moved->begin() + 18, moved->end()), Bytes(512, 0x22));
        activation.stopAndReleaseSenders();
    }
}

// The universe picker moves a switched-off direction out of the other's way and tells only
// about its own: switched on, that direction must use the universe its setting now holds.
TEST_F(SenderActivationTest, ADirectionSwitchedOnUsesTheUniverseItsSettingHolds)
{
    constexpr int kSubUniOffset = 14;
    settings().setBool(SettingsKey::sACNEnabled, false);
    settings().setBool(SettingsKey::NodeOutputEnabled, false);
    // The output starts at 5 and the input at 1. The input then takes 5 and is announced, while
    // the output moves to 4 without its handler being called. Switched on, the output must send on
    // 4 and not on the 5 it was created with.
    settings().setInteger(SettingsKey::ArtNetPortAddress, 5);
    settings().setInteger(SettingsKey::ArtNetInPortAddress, 1);
    activation.activateArtNet();
    settings().setInteger(SettingsKey::ArtNetInPortAddress, 5);
    activation.inPortAddressDidChange();
    settings().setInteger(SettingsKey::ArtNetPortAddress, 4);

    UdpTestSocket artNetPeer("0.0.0.0", 6454);
    settings().setBool(SettingsKey::NodeOutputEnabled, true);
    activation.nodeOutputEnabledDidChange();
    const auto sent = nextArtDmx(artNetPeer);
    ASSERT_TRUE(sent);
    EXPECT_EQ((*sent)[kSubUniOffset], 4) << "output switched on";
    activation.stopAndReleaseSenders();

    // The same with the directions exchanged: the output is announced at 5, the input moves
    // silently to 4 and must listen there once it is switched on.
    settings().setBool(SettingsKey::NodeInputEnabled, false);
    settings().setInteger(SettingsKey::ArtNetPortAddress, 1);
    activation.activateArtNet();
    settings().setInteger(SettingsKey::ArtNetPortAddress, 5);
    activation.outPortAddressDidChange();
    settings().setInteger(SettingsKey::ArtNetInPortAddress, 4);

    settings().setBool(SettingsKey::NodeInputEnabled, true);
    activation.nodeInputEnabledDidChange();
    UdpTestSocket source("127.0.0.2", 0);
    const Bytes universe(512, 0x44);
    QElapsedTimer waited;
    waited.start();
    const auto heard = [&] { return activation.artnetMasterNode()->buffer(0)[0] == 0x44; };
    // A datagram sent before the input is ready may be lost, so the packet is repeated. Each pass
    // gives the event loop up to 20 ms, and the patience limit ends the wait if the level never
    // arrives.
    while (!heard() && waited.elapsed() < kPatienceMs) {
        ASSERT_TRUE(source.sendTo(artDmxPacket(4, universe), "127.0.0.1", 6454));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_TRUE(heard()) << "input switched on";
}

// A node made while its output was off holds the frame on stage: the output switched on
// starts with it, not with a blank frame.
TEST_F(SenderActivationTest, ArtNetOutputSwitchedOnStartsFromTheFrameOnStage)
{
    settings().setBool(SettingsKey::sACNEnabled, false);
    settings().setBool(SettingsKey::NodeOutputEnabled, false);
    DmxFrame onStage;
    onStage.fill(0x33);
    // Sent while no node exists, so the level can only reach the node later from what the senders
    // kept.
    engine.senders().send(onStage, kDmxChannelCount);
    // The frame on stage must be found in either output mode, so the same steps run for both.
    for (const int mode : {OutputState::kMixerMode, OutputState::kStacksMode}) {
        SCOPED_TRACE(mode);
        engine.state().appDataOutputMode = mode;
        // The previous round left the output on, and the node has to be made with it off.
        settings().setBool(SettingsKey::NodeOutputEnabled, false);
        activation.activateArtNet();
        // Opened before the output is switched on, so the packet read below is the first one the
        // output sends.
        UdpTestSocket artNetPeer("0.0.0.0", 6454);

        settings().setBool(SettingsKey::NodeOutputEnabled, true);
        activation.nodeOutputEnabledDidChange();
        const auto first = nextArtDmx(artNetPeer);
        ASSERT_TRUE(first);
        EXPECT_EQ(Bytes(first->begin() + 18, first->end()), Bytes(512, 0x33));
        activation.stopAndReleaseSenders();
    }
}

// Leaving the sACN options screen commits both fields whether or not they changed: a stream
// whose universe and priority stay must run on, not end and start again from a blank rate.
TEST_F(SenderActivationTest, UnchangedUniverseAndPriorityLeaveTheStreamRunning)
{
    constexpr int kPacketsWatched = 10;
    settings().setBool(SettingsKey::NodeEnabled, false);
    // Written out so that the two handlers below find just the values with which the stream was
    // started.
    settings().setInteger(SettingsKey::sACNOutUniverse, 1);
    settings().setInteger(SettingsKey::sACNPriority, 100);
    MulticastTestSocket group = MulticastTestSocket::receiver("239.255.0.1", E131::kPort);
    activation.activateArtNet();
    const sACNMasterController* running = activation.sACNMasterNode();
    ASSERT_TRUE(running);

    activation.sACNOutPortAddressDidChange();
    activation.sACNOutPortPriorityDidChange();
    QCoreApplication::processEvents();

    // The pointer shows that the sender is the same. A replacement could happen to get the same
    // address, so the packets are watched too: a restart would put terminated packets among them.
    EXPECT_EQ(activation.sACNMasterNode(), running);
    for (int i = 0; i < kPacketsWatched; ++i) {
        const auto packet = group.receive();
        ASSERT_TRUE(packet);
        EXPECT_FALSE(E131::optionTerminated(*packet)) << "packet " << i;
    }
}
