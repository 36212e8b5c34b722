/*
 * Opens fixture files by posting a notification that carries the path, then checks what became of
 * the show. The tests write their files from tracks, so the channels read back are known. The mode
 * held in the controller's state decides the result: 1 adds a group of new tracks, 0 lays the
 * fixture into the track that the track detail screen represents. Recorded posts, alerts and cues
 * show the effects beyond the track itself.
 */
#include "PostRecorder.h"
#include "ShowFixtures.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/NotificationCenter.h"
#include "show/FixturePresetBuilder.h"
#include "show/KVDMXFixturePreset.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaTrackGroup.h"

#include <QDir>
#include <QFile>

using namespace ShowFixtures;
using ::testing::NiceMock;
using ::testing::Return;

namespace {
class FixtureLoadingTest : public ControllerTest {
protected:
    FixtureLoadingTest()
    {
        Screens screens;
        screens.mixer = mixer;
        screens.mainWindow = &mainWindow;
        screens.alerts = &alerts;
        screens.trackDetail = trackDetail;
        controller->registerScreens(screens);
    }

    // The mode is not part of the post, so it has to be in the controller's state before the
    // notification goes out. The tests check results straight after this call, which relies on the
    // post being handled before it returns.
    void open(int mode, const QString& path)
    {
        controller->state().addFixtureMode = mode;
        NotificationCenter::defaultCenter().post(NotificationName::FixturePresetNeedsReading, path);
    }

    // A fixture file of a dimmer on 1 and a red, green, blue block on 2 to 4.
    QString fixtureFile(const QString& name)
    {
        auto track = colorTrack(0);
        // Channel 1 becomes the dimmer and the others count up from Red: c = 2 gives Red + 0, c =
        // 3 gives Red + 1 and c = 4 gives Red + 2.
        for (int c = 1; c <= 4; ++c)
            (*track->channels())[c - 1]->setType(c == 1 ? KVDMXChannel::Power : KVDMXChannel::Red + c - 2);
        const QString path = QDir(TestHome::path()).filePath(name);
        EXPECT_TRUE(KVDMXFixturePreset::writeFile(FixturePresetBuilder::fromTrack(*track), path));
        return path;
    }

    NiceMock<MockMixer> mixer;
    NiceMock<MockMainWindow> mainWindow;
    NiceMock<MockTrackDetail> trackDetail;
    RecordedAlerts alerts;
    // Recording starts before a test body runs, so set-up steps count too: a test that expects one
    // post also requires that its set-up made none.
    PostRecorder outputChanges{NotificationName::OutputDataDidChange};
    PostRecorder cueChanges{NotificationName::MarkCueDataDirty};
};
} // namespace

TEST_F(FixtureLoadingTest, AsGroupTheFixtureFollowsThePatchAndReachesMixerAndCues)
{
    setTracks({dimmer(0, 1)});
    // Recorded while the show has one track, this cue must grow to three statuses when the group
    // brings two more.
    addRecordedCue("Cue 1");
    EXPECT_CALL(mainWindow, dismissPopover());
    EXPECT_CALL(mixer, regenerateLabels());

    open(1, fixtureFile("Wash Bar.qtxfixture"));

    ASSERT_EQ(show().trackItems.size(), 2u);
    const auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(show().trackItems.back());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name(), "Wash Bar");
    ASSERT_EQ(group->tracks()->size(), 2u);
    // The existing dimmer holds channel 1, so the file's channels move up by one: its dimmer from
    // 1 to 2, its colour block from 2 to 4 to 3 to 5.
    EXPECT_EQ(group->tracks()->at(0)->channelStart(), 2);
    EXPECT_EQ(group->tracks()->at(1)->channelStart(), 3);
    EXPECT_EQ(group->tracks()->at(1)->channelEnd(), 5);
    EXPECT_EQ(show().totalNumberOfTracks(), 3);
    EXPECT_EQ(show().cueScenes.front()->trackStatuses()->size(), 3u);
    EXPECT_EQ(outputChanges.posts.size(), 1u);
    EXPECT_EQ(cueChanges.posts.size(), 1u);
}

TEST_F(FixtureLoadingTest, IntoTheShownTrackTheFixtureReplacesItsLayout)
{
    const TrackPtr shown = dimmer(0, 40);
    setTracks({shown});
    ON_CALL(trackDetail, representedItem()).WillByDefault(Return(shown));
    EXPECT_CALL(trackDetail, trackDetailsViewNeedReresh());

    open(0, fixtureFile("Par.qtxfixture"));

    EXPECT_EQ(shown->fixtureName(), "Par");
    // The track was at channel 40; it takes the file's own channels 1 to 4 instead of keeping its
    // old start.
    EXPECT_EQ(shown->channelStart(), 1);
    EXPECT_EQ(shown->channelEnd(), 4);
    EXPECT_TRUE(UserDefaults::standard().boolForKey("tracktypechanged"));
    EXPECT_EQ(outputChanges.posts.size(), 1u);
}

TEST_F(FixtureLoadingTest, AFileThatIsNoFixtureLoadsNothingAndSaysSo)
{
    const TrackPtr shown = dimmer(0, 1);
    setTracks({shown});
    ON_CALL(trackDetail, representedItem()).WillByDefault(Return(shown));
    // A project-like archive of the wrong class, and plain junk.
    const QString wrongClass = QDir(TestHome::path()).filePath("cue.qtxfixture");
    // This file is a readable archive whose root is a cue, so it gets past decoding and has to be
    // refused for its class.
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(ArchiveValue::fromObject(cue("Cue")), wrongClass));
    const QString junk = QDir(TestHome::path()).filePath("junk.qtxfixture");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, '\xff'));
    // Closing writes out what is buffered, so the junk is on disk before the file is opened for
    // reading.
    file.close();

    // Three paths in two modes make six attempts, hence six alerts. The output change is posted
    // for a failed load as well, which gives the other six.
    for (const QString& path : {wrongClass, junk, QStringLiteral("/no/such/file")}) {
        open(1, path);
        open(0, path);
    }

    EXPECT_EQ(show().trackItems.size(), 1u);
    EXPECT_EQ(shown->channelEnd(), 1);
    EXPECT_EQ(alerts.presented.size(), 6u);
    EXPECT_EQ(alerts.titles.front(), "Can't Open Fixture");
    EXPECT_EQ(outputChanges.posts.size(), 6u);
}

// A loaded fixture of another layout takes its own share of every recorded cue, so that the
// tracks after it keep theirs: each cue's content is laid out by the tracks' layouts.
TEST_F(FixtureLoadingTest, IntoTheShownTrackAnotherLayoutKeepsEveryCueInStep)
{
    struct Case {
        const char* name;
        TrackPtr shown;
        TrackPtr fixture;
        std::vector<float> levels;
        std::map<QString, float> colors;
    };
    // The last level, 20, belongs to the track after the shown one and must stay last. In the
    // first case the cue holds 10, 20; the new XY track brings its own 30, 40, which gives 30, 40,
    // 20. From XY to dimmer, the second value of the old pair, 40, is kept and the fixture's 10 is
    // not used.
    const std::vector<Case> cases{
        {"dimmer to XY", dimmer(10), xyTrack(30, 40), {30, 40, 20}, {}},
        {"XY to dimmer", xyTrack(30, 40), dimmer(10), {40, 20}, {}},
        {"dimmer to colour", dimmer(10), colorTrack(50, kBlue, kRed), {10, 20}, {{"0", 0.0f}}},
        {"colour to XY", colorTrack(50), xyTrack(30, 40), {30, 40, 20}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (*c.fixture->channels())[0]->setType(KVDMXChannel::Power);
        const QString path = QDir(TestHome::path()).filePath(QStringLiteral("%1.qtxfixture").arg(c.name));
        ASSERT_TRUE(KVDMXFixturePreset::writeFile(FixturePresetBuilder::fromTrack(*c.fixture), path));
        const TrackPtr after = dimmer(20);
        setTracks({c.shown, after});
        // Without this, cues recorded for the tracks of the previous case would still be in the
        // show when the next layout is loaded.
        show().cueScenes.clear();
        // The cue is recorded before the file is opened, so it holds the old layout and has to be
        // converted by the load.
        const CuePtr recorded = addRecordedCue("Cue 1");
        ON_CALL(trackDetail, representedItem()).WillByDefault(Return(c.shown));

        open(0, path);

        EXPECT_EQ(levels(recorded), c.levels);
        EXPECT_EQ(colorKeys(recorded), c.colors);
        EXPECT_EQ(statuses(recorded).size(), 2u);
    }
}

// Every record that becomes a one-channel track is driven by that track's level: a fixture's
// dimmer stored as an alpha channel (a colour fixture with a dimmer) must not stay at 0.
TEST_F(FixtureLoadingTest, AsGroupEachOneChannelTrackDrivesItsChannel)
{
    const int types[] = {KVDMXChannel::Power, KVDMXChannel::ConstantValue, KVDMXChannel::Alpha};
    auto stored = dimmer(0);
    for (int c = 1; c <= 3; ++c)
        (*stored->channels())[c - 1]->setType(types[c - 1]);
    const QString path = QDir(TestHome::path()).filePath("Par With Dimmer.qtxfixture");
    ASSERT_TRUE(KVDMXFixturePreset::writeFile(FixturePresetBuilder::fromTrack(*stored), path));

    open(1, path);

    ASSERT_EQ(show().trackItems.size(), 1u);
    const auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(show().trackItems.front());
    ASSERT_TRUE(group);
    ASSERT_EQ(group->tracks()->size(), 3u);
    // Each track gets its level before the cue is recorded. The show had no other tracks, so the
    // group starts at channel 1 and its levels are the first three bytes of the frame.
    for (const TrackPtr& track : *group->tracks())
        track->setPower(200.0f);
    const DmxFrame frame = addRecordedCue("Cue 1")->dmxdata();
    EXPECT_EQ((std::vector<int>{frame[0], frame[1], frame[2]}), (std::vector<int>{200, 200, 200}));
}
