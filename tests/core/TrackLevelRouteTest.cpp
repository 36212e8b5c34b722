#include "OSCTestBytes.h"
#include "RecordingSender.h"
#include "ShowFixtures.h"
#include "core/OutputController.h"
#include "core/TrackEditCommands.h"
#include "engine/OutputEngine.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/NotificationCenter.h"
#include "remote/QTXOSCMessage.h"
#include "show/KVDMXChannel.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

#include <functional>

using namespace ShowFixtures;
using ::testing::NiceMock;

// An edit of a track (level, colour, X/Y, blackout, solo) made on screen or by OSC, from each
// starting point, reaches the wire at the next tick, with the cues marked as the route says. A
// level from a mixer fader and from an OSC fader take one route and end alike.
namespace {

// The frame bytes watched: the dimmer's level, the colour changer's green and blue, the X/Y
// track's X.
constexpr int kLevelChannel = 4;
constexpr int kGreenChannel = 11;
constexpr int kBlueChannel = 12;
constexpr int kXChannel = 20;
constexpr std::array kWatched{kLevelChannel, kGreenChannel, kBlueChannel, kXChannel};
using Bytes = std::vector<int>;

constexpr float kStartLevel = 40.0f;
constexpr float kOSCLevel = 0.5f;
// The OSC level on a track of the full range 0 to 255, as the mixer's fader writes it.
constexpr float kTrackLevel = kOSCLevel * 255.0f;
constexpr int kSentLevel = 127; // the half is dropped on the way to the frame
constexpr int kFrozenLevel = 200;
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// The tracks as they start: the dimmer at 40, the colour changer full on its blue end colour,
// the X/Y track centred (50 % is 127.5, sent as 128).
const Bytes kTracksAtStart{40, 0, 255, 128};
const Bytes kFrozenCue{kFrozenLevel, 0, 0, 0};
const Bytes kBlack{0, 0, 0, 0};

struct CueMarks {
    QString name;
    bool active;
    bool dirty;
    bool loaded;
    std::vector<float> levels;
    bool operator==(const CueMarks&) const = default;
};

struct Outcome {
    Bytes sent;
    float trackLevel;
    std::vector<CueMarks> cues;
    QString selected;
    QString edited;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome)
{
    out << "sent [";
    for (const int byte : outcome.sent)
        out << byte << " ";
    out << "], track " << outcome.trackLevel << ", selected " << outcome.selected.toStdString() << ", edited "
        << outcome.edited.toStdString() << ";";
    for (const CueMarks& cue : outcome.cues) {
        out << " " << cue.name.toStdString() << (cue.active ? " on" : " off") << (cue.dirty ? " dirty" : "")
            << (cue.loaded ? " loaded" : "") << " [";
        for (const float level : cue.levels)
            out << level << " ";
        out << "]";
    }
    return out;
}

QString nameOf(const CuePtr& cue)
{
    return cue ? cue->name().value_or(QString()) : QString();
}

TrackPtr withChannels(TrackPtr track, std::initializer_list<std::pair<int, int>> typeAtEntry)
{
    for (const auto& [entry, type] : typeAtEntry)
        (*track->channels())[entry]->setType(type);
    track->setChannelStart(0);
    return track;
}

class TrackLevelRouteTest : public ControllerTest {
protected:
    enum class Route { MixerFader, Screen, OSC };

    struct Start {
        const char* name;
        std::function<void()> setUp;
        // What the frame shows after an edit on screen: the tracks, or the cue that is on.
        std::optional<Bytes> screenShowsCue;
    };

    struct Edit {
        const char* name;
        // What the screens do: set the track, then follow it through the track edit commands.
        std::function<void()> onScreen;
        QString oscAddress;
        QVariantList oscArguments;
        // The watched bytes built from the tracks after the edit.
        Bytes tracksShow;
    };

    // A fresh console at the start, then the edit by the route, then every fade run out and
    // one tick more.
    Outcome edit(const Start& start, const Edit& edit, Route route)
    {
        makeConsole();
        start.setUp();
        activeAtStart.clear();
        for (const CuePtr& cue : show().cueScenes)
            activeAtStart.push_back(cue->isActive());

        if (route == Route::OSC) {
            QTXOSCMessage message;
            EXPECT_TRUE(message.parseFrom(OSCTestBytes::message(edit.oscAddress, edit.oscArguments)));
            controller->processOSCMessageWork(message);
        } else if (route == Route::Screen) {
            edit.onScreen();
        } else {
            dimmerTrack->setPower(kTrackLevel);
            NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChangeFromFader, dimmerTrack);
        }
        controller->engine().waitUntilCrossfadeEnded();
        controller->engine().updateOutputData();

        Outcome outcome{{}, dimmerTrack->power().value_or(-1.0f), {}, nameOf(selection().selectedCue),
            nameOf(show().lastSelectedEditableCue)};
        for (const int channel : kWatched)
            outcome.sent.push_back(sender->sent().empty() ? -1 : sender->sent().back().frame[channel]);
        for (const CuePtr& cue : show().cueScenes)
            outcome.cues.push_back(
                {nameOf(cue), cue->isActive(), cue->isDirty(), cue->isTracksetLoaded(), levels(cue)});
        return outcome;
    }

    void makeConsole()
    {
        controller.reset();
        controller = std::make_unique<OstrellaAppDelegate>();
        sender = std::make_shared<RecordingSender>(clock);
        controller->engine().senders().setSACNSender(sender);
        Screens screens;
        screens.mixer = mixer;
        screens.cuePages = cuePages;
        screens.mainWindow = &mainWindow;
        screens.alerts = &alerts;
        controller->registerScreens(screens);
        dimmerTrack = withChannels(dimmer(kStartLevel), {{kLevelChannel, KVDMXChannel::Power}});
        colorChanger = withChannels(colorTrack(255.0f),
            {{kGreenChannel - 1, KVDMXChannel::Red}, {kGreenChannel, KVDMXChannel::Green},
                {kBlueChannel, KVDMXChannel::Blue}});
        mover = withChannels(xyTrack(50.0f, 50.0f), {{kXChannel, KVDMXChannel::X}});
        setTracks({dimmerTrack, colorChanger, mover});
    }

    // A cue recorded from the tracks as they stand, made the edited one.
    CuePtr editedCue(float fadeIn)
    {
        const CuePtr edited = addRecordedCue("Edited");
        edited->setTransitionDurationIn(fadeIn);
        show().lastSelectedEditableCue = edited;
        return edited;
    }
    CuePtr frozenCue()
    {
        const CuePtr frozen = cue("Frozen", QTXOstrellaCue::Frozen);
        frozen->editDmxdata([](DmxFrame& frame) { frame[kLevelChannel] = kFrozenLevel; });
        frozen->setTransitionDurationIn(0.0f);
        show().cueScenes.push_back(frozen);
        return frozen;
    }
    void recall(const CuePtr& recalled)
    {
        recalled->setIsActive(!recalled->isActive());
        NotificationCenter::defaultCenter().post(NotificationName::LoadCueSceneFromOutputController, recalled);
    }
    void trackEdited() { controller->output().trackEdits().trackDidChange(); }

    // The starting points: with and without an edited cue, on, off, under a frozen cue, and
    // fading in (stopped at once by the edit; the length only keeps it running until then).
    std::vector<Start> starts()
    {
        return {
            {"no cue", [] {}, std::nullopt},
            {"the edited cue on", [this] { editedCue(0.0f)->setIsActive(true); }, std::nullopt},
            {"the edited cue switched off", [this] { editedCue(0.1f); }, kBlack},
            {"a frozen cue recalled over the edited cue",
                [this] {
                    editedCue(0.1f);
                    recall(frozenCue());
                },
                kFrozenCue},
            {"a frozen cue recalled with no edited cue", [this] { recall(frozenCue()); }, kFrozenCue},
            {"the edited cue fading in", [this] { recall(editedCue(10.0f)); }, std::nullopt},
        };
    }

    // Each edit as its screen makes it (the keypad, the colour chooser, the focus pad, the
    // edit menu's "BO" and "SO") and as OSC sends it.
    std::vector<Edit> edits()
    {
        return {
            {"level",
                [this] {
                    dimmerTrack->setPower(kTrackLevel);
                    trackEdited();
                },
                "/tracks/1/fader", {kOSCLevel}, {kSentLevel, 0, 255, 128}},
            {"colour",
                [this] {
                    colorChanger->setEndColor(kGreen);
                    trackEdited();
                },
                "/tracks/2/ecolor/rgba", {0.0f, 1.0f, 0.0f}, {40, 255, 0, 128}},
            {"X/Y",
                [this] {
                    mover->setXroughPower(100.0f);
                    trackEdited();
                },
                "/tracks/3/xy", {1.0f}, {40, 0, 255, 255}},
            {"blackout",
                [this] {
                    dimmerTrack->setIsSolo(false);
                    dimmerTrack->setIsBlackout(true);
                    NotificationCenter::defaultCenter().post(NotificationName::TrackDidBlackout, dimmerTrack);
                    trackEdited();
                },
                "/tracks/1/bo", {1.0f}, {0, 0, 255, 128}},
            {"solo",
                [this] {
                    dimmerTrack->setIsBlackout(false);
                    dimmerTrack->setIsSolo(true);
                    NotificationCenter::defaultCenter().post(NotificationName::SoloTrack, dimmerTrack);
                },
                "/tracks/1/so", {1.0f}, {40, 0, 0, 0}},
        };
    }

    ManualClock clock;
    std::shared_ptr<RecordingSender> sender;
    NiceMock<MockMixer> mixer;
    NiceMock<MockCuePages> cuePages;
    NiceMock<MockMainWindow> mainWindow;
    RecordedAlerts alerts;
    TrackPtr dimmerTrack;
    TrackPtr colorChanger;
    TrackPtr mover;
    std::vector<bool> activeAtStart;
};

TEST_F(TrackLevelRouteTest, AMixerFaderAndAnOSCFaderEndInTheSameFrameAndCueMarks)
{
    UserDefaults::standard().setBool(SettingsKey::sACNEnabled, true);
    const Edit level = edits().front();
    for (const Start& start : starts()) {
        const Outcome fader = edit(start, level, Route::MixerFader);
        const Outcome osc = edit(start, level, Route::OSC);
        EXPECT_EQ(fader, osc) << start.name;
        EXPECT_EQ(fader.sent.front(), kSentLevel) << start.name << ": " << fader;
        EXPECT_EQ(osc.trackLevel, kTrackLevel) << start.name << ": " << osc;
    }
}

// By OSC an edit recalls the edited cue first, so the stage shows the tracks from every start.
// On screen it only marks the edited cue: the stage shows the tracks unless a cue other than
// the edited one is on, and a fade running is cut short by the edit.
TEST_F(TrackLevelRouteTest, EveryTrackEditReachesTheWireAtTheNextTick)
{
    UserDefaults::standard().setBool(SettingsKey::sACNEnabled, true);
    for (const Start& start : starts()) {
        for (const Edit& trackEdit : edits()) {
            const std::string what = std::string(trackEdit.name) + " from " + start.name;
            const Outcome osc = edit(start, trackEdit, Route::OSC);
            EXPECT_EQ(osc.sent, trackEdit.tracksShow) << "OSC " << what << ": " << osc;

            const Outcome screen = edit(start, trackEdit, Route::Screen);
            EXPECT_EQ(screen.sent, start.screenShowsCue.value_or(trackEdit.tracksShow))
                << "screen " << what << ": " << screen;
            for (size_t i = 0; i < screen.cues.size(); ++i) {
                const CueMarks& cue = screen.cues[i];
                EXPECT_EQ(cue.active, bool(activeAtStart[i])) << "screen " << what << ": " << screen;
                if (cue.name == screen.edited) {
                    EXPECT_TRUE(cue.dirty) << "screen " << what << ": " << screen;
                }
            }
        }
    }
}
} // namespace
