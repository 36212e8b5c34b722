#include "OSCTestBytes.h"
#include "RecordingSender.h"
#include "ShowFixtures.h"
#include "core/OutputController.h"
#include "engine/OutputEngine.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/NotificationCenter.h"
#include "remote/QTXOSCMessage.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

#include <functional>

using namespace ShowFixtures;
using ::testing::NiceMock;

// A level from a mixer fader and the same level from an OSC fader take one route to the
// output: from any starting point they end in the same frame, with the cues marked alike.
namespace {

constexpr int kLevelChannel = 4;
constexpr float kOSCLevel = 0.5f;
// The OSC level on a track of the full range 0 to 255, as the mixer's fader writes it.
constexpr float kTrackLevel = kOSCLevel * 255.0f;
constexpr int kSentLevel = 127; // the half is dropped on the way to the frame

struct CueMarks {
    QString name;
    bool active;
    bool dirty;
    bool loaded;
    std::vector<float> levels;
    bool operator==(const CueMarks&) const = default;
};

struct Outcome {
    int sentLevel;
    float trackLevel;
    std::vector<CueMarks> cues;
    QString selected;
    QString edited;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome)
{
    out << "sent " << outcome.sentLevel << ", track " << outcome.trackLevel << ", selected "
        << outcome.selected.toStdString() << ", edited " << outcome.edited.toStdString() << ";";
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

class TrackLevelRouteTest : public ControllerTest {
protected:
    enum class Route { MixerFader, OSC };

    struct Start {
        const char* name;
        std::function<void()> setUp;
    };

    // A fresh console at the start, then the level by the route, then every fade run out and
    // one tick more.
    Outcome moveTheLevel(const Start& start, Route route)
    {
        controller.reset();
        controller = std::make_unique<OstrellaAppDelegate>();
        sender = std::make_shared<RecordingSender>(clock);
        controller->engine().senders().setSACNSender(sender);
        Screens screens;
        screens.mixer = &mixer;
        screens.cuePages = &cuePages;
        screens.mainWindow = &mainWindow;
        screens.alerts = &alerts;
        controller->registerScreens(screens);
        track = dimmer(40.0f);
        (*track->channels())[kLevelChannel]->setType(KVDMXChannel::Power);
        track->setChannelStart(0);
        setTracks({track});
        start.setUp();

        if (route == Route::OSC) {
            QTXOSCMessage message;
            EXPECT_TRUE(message.parseFrom(OSCTestBytes::message("/tracks/1/fader", {kOSCLevel})));
            controller->processOSCMessageWork(message);
        } else {
            track->setPower(kTrackLevel);
            NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChangeFromFader, track);
        }
        controller->engine().waitUntilCrossfadeEnded();
        controller->engine().updateOutputData();

        Outcome outcome{sender->sent().empty() ? -1 : sender->sent().back().frame[kLevelChannel],
            track->power().value_or(-1.0f), {}, nameOf(selection().selectedCue),
            nameOf(show().lastSelectedEditableCue)};
        for (const CuePtr& cue : show().cueScenes)
            outcome.cues.push_back(
                {nameOf(cue), cue->isActive(), cue->isDirty(), cue->isTracksetLoaded(), levels(cue)});
        return outcome;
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
        frozen->editDmxdata([](DmxFrame& frame) { frame[kLevelChannel] = 200; });
        frozen->setTransitionDurationIn(0.0f);
        show().cueScenes.push_back(frozen);
        return frozen;
    }
    void recall(const CuePtr& recalled)
    {
        recalled->setIsActive(!recalled->isActive());
        NotificationCenter::defaultCenter().post(NotificationName::LoadCueSceneFromOutputController, recalled);
    }

    ManualClock clock;
    std::shared_ptr<RecordingSender> sender;
    NiceMock<MockMixer> mixer;
    NiceMock<MockCuePages> cuePages;
    NiceMock<MockMainWindow> mainWindow;
    RecordedAlerts alerts;
    TrackPtr track;
};

TEST_F(TrackLevelRouteTest, AMixerFaderAndAnOSCFaderEndInTheSameFrameAndCueMarks)
{
    UserDefaults::standard().setBool(SettingsKey::sACNEnabled, true);
    const Start starts[] = {
        {"no cue", [] {}},
        {"the edited cue on", [this] { editedCue(0.0f)->setIsActive(true); }},
        {"the edited cue switched off", [this] { editedCue(0.1f); }},
        {"a frozen cue recalled over the edited cue",
            [this] {
                editedCue(0.1f);
                recall(frozenCue());
            }},
        {"a frozen cue recalled with no edited cue", [this] { recall(frozenCue()); }},
        // Stopped at once by the level: the length only keeps it running until then.
        {"the edited cue fading in", [this] { recall(editedCue(10.0f)); }},
    };
    for (const Start& start : starts) {
        const Outcome fader = moveTheLevel(start, Route::MixerFader);
        const Outcome osc = moveTheLevel(start, Route::OSC);
        EXPECT_EQ(fader, osc) << start.name;
        EXPECT_EQ(fader.sentLevel, kSentLevel) << start.name << ": " << fader;
        EXPECT_EQ(osc.trackLevel, kTrackLevel) << start.name << ": " << osc;
    }
}
} // namespace
