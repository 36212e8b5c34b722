#include "ArtNetTestPeer.h"
#include "DoNothingTestScreens.h"
#include "OSCTestBytes.h"
#include "RemoteFakes.h"
#include "ShowFixtures.h"
#include "artnet/ArtNetPacket.h"
#include "platform/foundation/NotificationCenter.h"
#include "remote/OSCClient.h"
#include "remote/QTXOSCMessage.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>

// OSC from a plain socket of the test's own, through the console's input service and the
// controller, out on the network as Art-Net: all on loopback in a network namespace of its
// own.
using namespace ShowFixtures;

namespace {
constexpr quint16 kOSCPort = 8000;
// The ArtDmx data begin at byte 18.
constexpr size_t kChannelOne = 18;

// The cue detail's Freeze, as it asks the controller.
class FreezingDetail : public NoCueDetailScreen {
public:
    explicit FreezingDetail(CuePtr cue)
        : cue_(std::move(cue))
    {
    }
    CuePtr representedCue() const override { return cue_; }

private:
    CuePtr cue_;
};

class OSCLoopbackTest : public ControllerTest {
protected:
    void SetUp() override
    {
        (*track->channels())[0]->setType(KVDMXChannel::Power);
        setTracks({track});
        UserDefaults& settings = UserDefaults::standard();
        settings.setBool(SettingsKey::NodeEnabled, true);
        settings.setBool(SettingsKey::OSCInputEnabled, true);
        settings.setInteger(SettingsKey::OSCInputPort, kOSCPort);

        controller->network().activateArtNet();
        controller->subscribeOSCInput();
        controller->engine().resetTimer();
        ASSERT_NE(controller->oscMasterClient(), nullptr);
        ASSERT_TRUE(controller->oscMasterClient()->isRunning());
    }
    void TearDown() override
    {
        controller->engine().invalidateTimer();
        controller->unsubscribeOSCInput();
        controller->network().stopAndReleaseSenders();
    }

    void send(const UdpTestSocket& sender, const QString& address, const QVariantList& arguments)
    {
        const QByteArray datagram = OSCTestBytes::message(address, arguments);
        ASSERT_TRUE(
            sender.sendTo(std::span(reinterpret_cast<const uint8_t*>(datagram.constData()), size_t(datagram.size())),
                "127.0.0.1", kOSCPort));
    }
    // The value of channel one on the wire once it is `wanted`, or the last seen.
    int channelOneOnTheWire(int wanted)
    {
        int channelOne = -1;
        for (const QDeadlineTimer deadline(kPatience); channelOne != wanted && !deadline.hasExpired();) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (const auto artDmx = nextArtDmx(artNetReceiver, 20); artDmx && artDmx->size() > kChannelOne)
                channelOne = (*artDmx)[kChannelOne];
        }
        return channelOne;
    }

    // Channel one of every frame on the wire until one is `done` (or time is up).
    std::vector<int> channelOneUntil(const std::function<bool(int)>& done)
    {
        std::vector<int> seen;
        for (const QDeadlineTimer deadline(kPatience);
             (seen.empty() || !done(seen.back())) && !deadline.hasExpired();) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (const auto artDmx = nextArtDmx(artNetReceiver, 5); artDmx && artDmx->size() > kChannelOne)
                seen.push_back((*artDmx)[kChannelOne]);
        }
        return seen;
    }

    const TrackPtr track = dimmer(0.0f);
    UdpTestSocket artNetReceiver{"0.0.0.0", ArtNet::kUdpPort};
    UdpTestSocket oscSender{"127.0.0.1", 0};
};

// With the screens a command reaches, for messages that change what a later level means.
class OSCLoopbackOrderTest : public OSCLoopbackTest {
protected:
    OSCLoopbackOrderTest()
    {
        ON_CALL(window, selectedSegmentIndex()).WillByDefault([this] {
            return controller->engine().state().appDataOutputMode.load();
        });
        ON_CALL(window, segmentedControlAcceptsInteraction()).WillByDefault(::testing::Return(true));
        Screens screens;
        screens.mixer = mixer;
        screens.cuePages = cuePages;
        screens.alerts = &alerts;
        screens.mainWindow = &window;
        screens.coverFlow = coverFlow;
        controller->registerScreens(screens);
    }

    // The datagrams go out back to back and the reader takes them all before the main loop
    // runs again, so they wait in the input's queue together, as within one frame.
    void sendWithinOneFrame(const std::vector<std::pair<QString, QVariantList>>& messages)
    {
        for (const auto& [address, arguments] : messages)
            send(oscSender, address, arguments);
        std::this_thread::sleep_for(kReaderCatchUp);
    }

    static constexpr std::chrono::milliseconds kReaderCatchUp{200};
    ::testing::NiceMock<MockMixer> mixer;
    ::testing::NiceMock<MockCuePages> cuePages;
    RecordedAlerts alerts;
    ::testing::NiceMock<MockMainWindow> window;
    FakeCoverFlow coverFlow;
};

TEST_F(OSCLoopbackTest, AFaderMessageChangesTheFrameOnTheNetwork)
{
    send(oscSender, "/tracks/1/fader", {1.0f});

    EXPECT_EQ(channelOneOnTheWire(255), 255);
    EXPECT_EQ(track->power(), 255.0f);
}

TEST_F(OSCLoopbackTest, APressAndReleaseAmidAFloodOfDistinctAddressesBlacksTheTrackOut)
{
    send(oscSender, "/tracks/1/fader", {1.0f});
    ASSERT_EQ(channelOneOnTheWire(255), 255);

    // Levels to 2,000 addresses no track answers, with the button's press and release back to
    // back in the middle, sent while the console runs. The flood runs as fast as the console
    // takes it, but never further ahead of the newest level the console posted than a quarter
    // of what its socket holds (some 250 such datagrams): the kernel keeps them all however
    // slowly the reader runs.
    constexpr int kFlood = 2000;
    constexpr int kAheadOfTheConsole = 64;
    std::atomic<int> newestPosted = -1;
    NotificationCenter::defaultCenter().addObserver(
        OSCClient::messageReadCompletionNotification, nullptr,
        [&](const Notification& note) {
            const QStringList parts
                = (*note.objectAs<std::shared_ptr<const QTXOSCMessage>>())->addressString().split(u'/');
            if (parts.value(3) == u"fader")
                newestPosted = std::max(newestPosted.load(), parts.value(2).toInt() - 2);
        },
        this);
    std::atomic<bool> flooding = true;
    std::thread flood([&] {
        UdpTestSocket flooder("127.0.0.1", 0);
        const QDeadlineTimer deadline(kPatience);
        for (int index = 0; index < kFlood; ++index) {
            while (index - newestPosted > kAheadOfTheConsole && !deadline.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            send(flooder, QStringLiteral("/tracks/%1/fader").arg(index + 2), {0.5f});
            if (index == kFlood / 2) {
                send(flooder, "/tracks/1/bo", {1});
                send(flooder, "/tracks/1/bo", {0});
            }
        }
        flooding = false;
    });
    for (const QDeadlineTimer deadline(kPatience); flooding && !deadline.hasExpired();) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    flood.join();
    NotificationCenter::defaultCenter().removeObserver(this);

    EXPECT_EQ(channelOneOnTheWire(0), 0) << "the press toggled blackout on";
}

// A recall leaves a copy of its cue pending while it fades; frozen in that window, the cue is
// no longer active, and the next level change must come from the tracks, not as a black frame.
TEST_F(OSCLoopbackTest, AFreezeDuringARecallsFadeThenAnOSCLevelSendsNoBlackFrame)
{
    // A fader level lands within a step of level × 255, however it rounds.
    const auto near = [](int wanted) { return [wanted](int level) { return std::abs(level - wanted) <= 1; }; };
    send(oscSender, "/tracks/1/fader", {0.5f});
    ASSERT_TRUE(near(128)(channelOneUntil(near(128)).back()));
    const CuePtr recorded = addRecordedCue("Recorded");
    recorded->setTransitionDurationIn(1.0f);
    send(oscSender, "/tracks/1/fader", {1.0f});
    ASSERT_EQ(channelOneOnTheWire(255), 255);

    send(oscSender, "/cues/1", {1});
    const std::vector<int> fading = channelOneUntil([](int level) { return level < 200; });
    ASSERT_TRUE(controller->engine().state().inTransitionMode) << "frozen within the fade";
    FreezingDetail detail(recorded);
    NotificationCenter::defaultCenter().post(NotificationName::FreezeCueData, static_cast<CueDetailScreen*>(&detail));
    ASSERT_FALSE(recorded->isActive());
    send(oscSender, "/tracks/1/fader", {0.8f});
    const std::vector<int> afterwards = channelOneUntil(near(204));

    ASSERT_FALSE(afterwards.empty());
    EXPECT_TRUE(near(204)(afterwards.back())) << "the tracks' level, not " << afterwards.back();
    for (const std::vector<int>* frames : {&fading, &afterwards})
        EXPECT_EQ(std::count(frames->begin(), frames->end(), 0), 0) << "no frame of zeros";
}

// A level waiting in the input gives way to a newer one of its address only across other
// levels: a command or a cue recall between them is interpreted between them, and the newer
// level then means what that message left it to mean.
TEST_F(OSCLoopbackOrderTest, ALevelDoesNotMergeAcrossACommandOrARecallBetweenIt)
{
    using Burst = std::vector<std::pair<QString, QVariantList>>;
    const auto around = [](const QString& address) -> Burst {
        return {{"/tracks/1/fader", {0.5f}}, {address, {1}}, {"/tracks/1/fader", {0.9f}}};
    };
    // The level a cue holds for the track; none before the cue has any.
    const auto levelIn
        = [](const CuePtr& cue) { return cue->trackLevels()->empty() ? -1.0f : cue->trackLevels()->at(0); };
    CuePtr first;
    CuePtr locked;
    const CuePtr edited = cue("Edited");
    struct Case {
        const char* name;
        Burst burst;
        std::function<bool()> happened;
        float trackEndsAt;
    };
    const OutputState& state = controller->engine().state();
    const std::vector<Case> cases = {
        {"a mode change", around("/command/mode"), [&] { return state.appDataOutputMode == OutputState::kStacksMode; },
            127.5f},
        {"the cover flow opening", around("/command/flow"), [&] { return controller->state().inCoverFlowMode; },
            127.5f},
        // The edited cue keeps the first level as the recall leaves it; the locked cue's own
        // level then holds the track.
        {"a recall that locks the track detail", around("/cues/2"),
            [&] { return show().lastSelectedEditableCue == locked && levelIn(edited) == 127.5f; }, 0.0f},
        // The scrub recalls the first cue: the edited cue keeps the first level, and the
        // second is the first cue's.
        {"a cue scrub between two levels",
            {{"/tracks/1/fader", {0.5f}}, {"/command/cuescrub", {0.0f}}, {"/tracks/1/fader", {0.9f}}},
            [&] { return show().lastSelectedEditableCue == first && levelIn(edited) == 127.5f; }, 0.9f * 255.0f},
        // The level goes into the cue the first scrub recalled, never into the one edited
        // before the burst.
        {"a level between two cue scrubs",
            {{"/command/cuescrub", {0.0f}}, {"/tracks/1/fader", {0.5f}}, {"/command/cuescrub", {1.0f}}},
            [&] {
                return show().lastSelectedEditableCue == locked && levelIn(first) == 127.5f && levelIn(edited) == -1.0f;
            },
            0.0f},
    };
    for (const Case& c : cases) {
        controller->output().changeOutputMode(OutputState::kMixerMode);
        controller->state().inCoverFlowMode = false;
        track->setPower(0.0f);
        show().cueScenes.clear();
        first = addRecordedCue("First");
        locked = addRecordedCue("Locked");
        locked->setIsLocked(true);
        edited->setIsActive(true);
        edited->trackLevels()->clear();
        show().lastSelectedEditableCue = edited;
        sendWithinOneFrame(c.burst);

        EXPECT_TRUE(waitUntil(c.happened)) << c.name;
        QCoreApplication::processEvents();
        EXPECT_FLOAT_EQ(track->power().value_or(-1.0f), c.trackEndsAt) << c.name << ": the last level did not count";
    }
}
} // namespace
