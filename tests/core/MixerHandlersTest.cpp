/*
 * Checks what the controller does with notifications from the mixer and the track detail panel:
 * redraws, deletion with a confirmation, and recounting a track's patch. The fixture registers
 * mocks for the screens and a list that collects alerts. A deletion therefore runs in two steps:
 * the post only raises an alert, and the track goes when the test calls that alert's stored
 * callback with a button index. Effects are read from the mocks, the show, the levels of a
 * recorded cue and a count of output changes.
 */
#include "LogCapture.h"
#include "PostRecorder.h"
#include "ShowFixtures.h"
#include "platform/foundation/NotificationCenter.h"
#include "show/KVDMXChannel.h"
#include "show/NotificationNames.h"

#include <QCoreApplication>

using namespace ShowFixtures;
using ::testing::InSequence;
using ::testing::NiceMock;

namespace {

// Button indexes as the alert reports them: 0 is the cancel button and 1 the first of the other
// titles, here "OK".
constexpr int kCancel = 0;
constexpr int kOK = 1;

// Starts with no tracks set, so each test chooses its own show from the tracks a, p and c.
class MixerHandlersTest : public ControllerTest {
protected:
    MixerHandlersTest()
    {
        Screens screens;
        screens.mixer = mixer;
        screens.cuePages = cuePages;
        screens.mainWindow = &mainWindow;
        screens.alerts = &alerts;
        screens.trackDetail = trackDetail;
        controller->registerScreens(screens);
    }

    void post(Topic<NoPayload> topic) { NotificationCenter::defaultCenter().post(topic); }

    // Asks to delete the track from its column and answers the confirmation.
    void deleteFromMixer(const TrackPtr& track, int answer)
    {
        NotificationCenter::defaultCenter().post(NotificationName::DeleteFromMixer, track);
        // Exactly one alert may be waiting, so a test that deletes twice has to empty the list in
        // between. A failed ASSERT leaves this helper only, not the calling test.
        ASSERT_EQ(alerts.presented.size(), 1u);
        alerts.presented.back().answered(answer);
    }

    NiceMock<MockMixer> mixer;
    NiceMock<MockCuePages> cuePages;
    NiceMock<MockMainWindow> mainWindow;
    NiceMock<MockTrackDetail> trackDetail;
    RecordedAlerts alerts;
    // Counts from before the screens are registered, so the totals in the tests cover the whole
    // test up to that point.
    PostRecorder outputChanges{NotificationName::OutputDataDidChange};
    // The levels are all different, so the values left in a cue tell which track was removed. The
    // XY track adds two values, the other two add one each.
    TrackPtr a = dimmer(1), p = xyTrack(20, 80), c = colorTrack(255);
};

TEST_F(MixerHandlersTest, DisplayChangesRedrawTheMixerAndOnlyTheValueDisplayThePanel)
{
    struct Case {
        Topic<NoPayload> topic;
        bool panel;
        const char* logged;
    };
    // Only the value display change has to reach the detail panel, and only the range remapping
    // has to leave a line in the log.
    const Case cases[]{
        {NotificationName::DMXValueDisplayChange, true, nullptr},
        {NotificationName::MixerViewDoesNeedUpdate, false, nullptr},
        {NotificationName::FaderRangeRemappingTookPlace, false, "Fader range remapping took place"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a line logged by an earlier one cannot satisfy this
        // check.
        LogCapture log;
        EXPECT_CALL(mixer, updateTrackInfo());
        // Times(0) is spelled out because a NiceMock would let an unwanted call pass in silence.
        EXPECT_CALL(trackDetail, updateTrackInfo()).Times(c.panel ? 1 : 0);
        post(c.topic);
        ::testing::Mock::VerifyAndClearExpectations(&mixer);
        ::testing::Mock::VerifyAndClearExpectations(&trackDetail);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.topic.name.data();
        }
    }
}

TEST_F(MixerHandlersTest, DeleteAsksAndCancelKeepsTheTrack)
{
    setTracks({a, p});
    const CuePtr recorded = addRecordedCue("Cue 1");
    EXPECT_CALL(mixer, deleteItem).Times(0);
    EXPECT_CALL(mixer, setIsInEditMode).Times(0);

    // Cancel still posts one output change, as the count at the end shows, although the tracks and
    // the cue's levels stay as they were.
    deleteFromMixer(p, kCancel);
    const Alert& alert = alerts.presented.front();
    EXPECT_EQ(alert.title, "Confirm Delete");
    EXPECT_EQ(alert.message, "Delete this track?");
    EXPECT_EQ(alert.cancelButtonTitle, "Cancel");
    EXPECT_EQ(alert.otherButtonTitles, QStringList{"OK"});
    EXPECT_EQ(alert.tag, 0);
    // After Cancel the track remains noted as the one to delete; only the OK answer clears it, as
    // the next test checks.
    EXPECT_EQ(selection().itemToDelete, p);
    EXPECT_EQ(show().trackItems, (TrackItemList{a, p}));
    EXPECT_EQ(levels(recorded), (std::vector<float>{1, 20, 80}));
    EXPECT_EQ(outputChanges.posts.size(), 1u);
}

TEST_F(MixerHandlersTest, OkRemovesTheTrackWhereverItStands)
{
    struct Case {
        const char* where;
        TrackPtr deleted;
        std::vector<float> levelsLeft;
    };
    const GroupPtr g = group({p, dimmer(9)});
    setTracks({a, g, c});
    const CuePtr recorded = addRecordedCue("Cue 1");
    // The cases build on each other. The cue starts with 1, 20, 80, 9, 255; deleting p from the
    // group leaves 1, 9, 255, and deleting c then leaves 1, 9.
    for (const Case& each : {Case{"in a group", p, {1, 9, 255}}, Case{"at top level", c, {1, 9}}}) {
        // The helper insists on a single alert, so the one from the previous case has to go first.
        alerts.presented.clear();
        EXPECT_CALL(mixer, deleteItem(each.deleted, true));
        EXPECT_CALL(mixer, setIsInEditMode(true));
        EXPECT_CALL(cuePages, setIsInEditMode(true));
        EXPECT_CALL(mainWindow, setEditButtonEnabled(true));
        EXPECT_CALL(mainWindow, setCoverFlowButtonEnabled(true));
        EXPECT_CALL(mixer, setShowsGetStartedView(false));
        // The master toolbar comes back only when no track is left, and both cases leave some.
        EXPECT_CALL(mainWindow, showMasterToolbar()).Times(0);

        deleteFromMixer(each.deleted, kOK);
        // A lookup that finds nothing returns the number of tracks, one past the last valid index.
        EXPECT_EQ(show().indexOfTrackObject(each.deleted), show().totalNumberOfTracks()) << each.where;
        EXPECT_EQ(levels(recorded), each.levelsLeft) << each.where;
        EXPECT_FALSE(selection().itemToDelete);
        ::testing::Mock::VerifyAndClearExpectations(&mixer);
        ::testing::Mock::VerifyAndClearExpectations(&cuePages);
        ::testing::Mock::VerifyAndClearExpectations(&mainWindow);
    }
    // The group stays in place, still holding its other dimmer.
    EXPECT_EQ(show().trackItems, (TrackItemList{a, g}));
}

TEST_F(MixerHandlersTest, DeletingTheLastTrackOfAShowWithoutCuesLeavesEditMode)
{
    // The empty group shows that tracks are counted, not top-level items: one item remains after
    // the deletion, yet the show counts as empty.
    setTracks({group({}), a});
    {
        // Deleting first turns edit mode on as usual, and the empty show then turns it off. Each
        // sequence binds one mock, so the order between mixer and cue pages is left open.
        InSequence order;
        EXPECT_CALL(mixer, setIsInEditMode(true));
        EXPECT_CALL(mixer, setIsInEditMode(false));
    }
    {
        InSequence order;
        EXPECT_CALL(cuePages, setIsInEditMode(true));
        EXPECT_CALL(cuePages, setIsInEditMode(false));
    }
    EXPECT_CALL(mainWindow, setEditButtonEnabled(false));
    EXPECT_CALL(mainWindow, setCoverFlowButtonEnabled(false));
    EXPECT_CALL(mixer, setShowsGetStartedView(true));
    EXPECT_CALL(mainWindow, showMasterToolbar());

    deleteFromMixer(a, kOK);
    EXPECT_EQ(show().totalNumberOfTracks(), 0) << "an empty group holds no track";
    EXPECT_EQ(outputChanges.posts.size(), 2u) << "the removal's and the answer's";
}

TEST_F(MixerHandlersTest, APostWithoutATrackAsksNothing)
{
    setTracks({a});
    // A null payload must end the request before an alert appears, or OK would have nothing to
    // delete.
    NotificationCenter::defaultCenter().post(NotificationName::DeleteFromMixer, nullptr);
    EXPECT_TRUE(alerts.presented.empty());
    EXPECT_FALSE(selection().itemToDelete);
}

using MixerHandlersHeadlessTest = ControllerTest;

// No screens are registered here, so there is no alert list to answer by hand, and a pending
// answer could only come through the event loop.
TEST_F(MixerHandlersHeadlessTest, AnAnswerAfterTheControllerIsGoneDoesNothing)
{
    setTracks({dimmer(1)});
    NotificationCenter::defaultCenter().post(NotificationName::DeleteFromMixer, show().trackObjectAtIndex(0));
    controller.reset();
    // Created after the controller is gone, so it sees only what the event loop still delivers.
    PostRecorder outputChanges(NotificationName::OutputDataDidChange);
    QCoreApplication::processEvents();
    EXPECT_TRUE(outputChanges.posts.empty());
}

TEST_F(MixerHandlersTest, TrackDetailNotificationsReachThePanel)
{
    EXPECT_CALL(trackDetail, loadDetailViewForTrack(p, true));
    NotificationCenter::defaultCenter().post(NotificationName::MixerDoubleTapTrack, p);
    EXPECT_CALL(trackDetail, trackDetailsViewNeedReresh());
    post(NotificationName::TrackDetailsViewNeedReresh);
    // 0.25 is exact in binary, so the float in the payload equals this literal.
    EXPECT_CALL(mainWindow, layoutOutputModeSwitch(0.25));
    NotificationCenter::defaultCenter().post(NotificationName::WillRotateUIAnimated, 0.25f);
    // A duration of zero must still cause a layout.
    EXPECT_CALL(mainWindow, layoutOutputModeSwitch(0.0));
    NotificationCenter::defaultCenter().post(NotificationName::WillRotateUIAnimated, 0.0f);
}

TEST_F(MixerHandlersTest, GridTapsRecountTheShownTracksPatch)
{
    const TrackPtr shown = dimmer(0);
    shown->setChannels(KVDMXChannel::universe());
    (*shown->channels())[2]->setType(KVDMXChannel::Power);
    (*shown->channels())[6]->setType(KVDMXChannel::ConstantValue);
    // The notification carries just a channel, so the track to recount is the one the detail panel
    // says it is showing.
    ON_CALL(trackDetail, representedItem()).WillByDefault(::testing::Return(shown));
    NotificationCenter::defaultCenter().post(NotificationName::UpdateChannelCount, (*shown->channels())[2]);
    // Indexes 2 and 6 become channels 3 and 7, because the patch counts from 1. Start and end are
    // the first and last channel in use, whatever lies between them.
    EXPECT_EQ(shown->channelStart(), 3);
    EXPECT_EQ(shown->channelEnd(), 7);
    EXPECT_EQ(outputChanges.posts.size(), 1u);

    for (const auto& channel : *shown->channels())
        channel->setType(KVDMXChannel::None);
    NotificationCenter::defaultCenter().post(NotificationName::UpdateChannelCount, (*shown->channels())[2]);
    // With no channel in use, both ends fall back to 0, which is no valid channel number.
    EXPECT_EQ(shown->channelStart(), 0);
    EXPECT_EQ(shown->channelEnd(), 0);
}

} // namespace
