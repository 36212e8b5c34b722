/*
 * Follows cues through recall, locking, freezing, making editable, deletion and batch import, and
 * checks both the show's data and what the screens are told. Screens are mocks, and a recording
 * sender keeps the frames that leave the engine, so a fader move can be traced to the level on the
 * wire. One dimmer track supplies that level. Most steps arrive as notifications. Expectations are
 * set before the step that triggers them, and recorded posts are cleared before a count that
 * matters.
 */
#include "core/CueCommands.h"

#include "PostRecorder.h"
#include "RecordingSender.h"
#include "ShowFixtures.h"
#include "core/OutputController.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/NotificationCenter.h"
#include "screens/CueDetailScreen.h"
#include "screens/CuePicturesScreen.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

using namespace ShowFixtures;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

// Button indices handed to an alert's callback to play the user's answer.
constexpr int kCancel = 0;
constexpr int kOK = 1;
// Serves both as the channel's index within the track and as its slot in the frame, which agree
// because the track's channel start is 0.
constexpr int kLevelChannel = 4;

// A cue or stack item detail popover asking to freeze or unfreeze its cue.
class FakeDetail : public CueDetailScreen {
public:
    FakeDetail(CuePtr cue, bool stackItem)
        : cue_(std::move(cue))
        , stackItem_(stackItem)
    {
    }
    CuePtr representedCue() const override { return cue_; }
    bool representsStackItem() const override { return stackItem_; }
    // Stores the argument, so the flag turns true for an animated dismissal and stays false for
    // one without animation.
    void dismissPopover(bool animated) override { dismissed = animated; }
    bool dismissed = false;

private:
    CuePtr cue_;
    bool stackItem_;
};

class MockCuePictures : public CuePicturesScreen {
public:
    MOCK_METHOD(void, presentCueDetail, (const CuePtr&), (override));
    MOCK_METHOD(void, saveImagesFromImage, (const CuePtr&), (override));
};

class CueCommandsTest : public ControllerTest {
protected:
    // The base fixture has already built the controller when this runs. The sender and the screens
    // are handed over before the track is set up, so later changes reach them.
    CueCommandsTest()
    {
        UserDefaults::standard().setBool(SettingsKey::sACNEnabled, true);
        controller->engine().senders().setSACNSender(sender);
        Screens screens;
        screens.mixer = mixer;
        screens.cuePages = cuePages;
        screens.mainWindow = &mainWindow;
        screens.alerts = &alerts;
        screens.trackDetail = trackDetail;
        screens.cuePictures = cuePictures;
        controller->registerScreens(screens);
        (*level->channels())[kLevelChannel]->setType(KVDMXChannel::Power);
        level->setChannelStart(0);
        setTracks({level});
    }
    // The controller and its threads end before the screens, the clock and the sender they use.
    ~CueCommandsTest() override { controller.reset(); }

    CueCommands& commands() { return controller->cueCommands(); }
    void post(Topic<NoPayload> topic) { NotificationCenter::defaultCenter().post(topic); }

    // The payload type is taken from the topic alone, because type_identity_t keeps the second
    // argument out of deduction. That lets a caller pass nullptr or a value that merely converts
    // to the payload.
    template <class Payload> void post(Topic<Payload> topic, std::type_identity_t<Payload> object)
    {
        NotificationCenter::defaultCenter().post(topic, std::move(object));
    }
    // Runs one output tick and returns the level in the newest recorded frame, or -1 if nothing
    // has been sent yet. Should a tick send nothing, the result is the level of an older frame.
    int sentLevel()
    {
        controller->engine().updateOutputData();
        return sender->sent().empty() ? -1 : sender->sent().back().frame[kLevelChannel];
    }
    // Blocks until the fade is over; without it a check after a 0.1 second fade could read a level
    // halfway.
    void finishCrossfade() { controller->engine().waitUntilCrossfadeEnded(); }
    // Adds a frozen cue with a stored level to the show. Its fade time is zero, so a recall shows
    // its full level at the next tick.
    CuePtr frozenCue(uint8_t value)
    {
        CuePtr frozen = cue("Frozen", QTXOstrellaCue::Frozen);
        frozen->editDmxdata([&](DmxFrame& frame) { frame[kLevelChannel] = value; });
        frozen->setTransitionDurationIn(0.0f);
        show().cueScenes.push_back(frozen);
        return frozen;
    }

    // Declared before the sender, which is built from it; members are initialised in the order of
    // declaration.
    ManualClock clock;
    std::shared_ptr<RecordingSender> sender = std::make_shared<RecordingSender>(clock);
    NiceMock<MockMixer> mixer;
    NiceMock<MockCuePages> cuePages;
    NiceMock<MockMainWindow> mainWindow;
    NiceMock<MockTrackDetail> trackDetail;
    NiceMock<MockCuePictures> cuePictures;
    RecordedAlerts alerts;
    // Listens from the fixture's construction on, so posts made during setup are counted too
    // unless a test clears them.
    PostRecorder outputChanges{NotificationName::OutputDataDidChange};
    TrackPtr level = dimmer(40);
};

TEST_F(CueCommandsTest, AFaderMoveAfterARemoteRecallOfAFrozenCueRecallsTheEditableCueAndReachesTheWire)
{
    const CuePtr editable = addRecordedCue("Editable");
    editable->setTransitionDurationIn(0.1f);
    show().lastSelectedEditableCue = editable;
    const CuePtr frozen = frozenCue(200);
    frozen->setIsActive(true); // as OSC and MIDI recall it
    post(NotificationName::LoadCueSceneFromOutputController, frozen);
    // The stored 200 reaches the wire in a single tick because the cue has no fade time.
    EXPECT_EQ(sentLevel(), 200);

    // The page given here is what the page control is expected to show after the scroll.
    ON_CALL(cuePages, pageOfItem(editable)).WillByDefault(Return(0));
    // An expectation without a count means exactly one call. The second fader move further down
    // would break it if it recalled the cue again.
    EXPECT_CALL(cuePages, scrollToPageOfItem(editable, true));
    EXPECT_CALL(cuePages, highlightLastSelectedEditableCue());
    EXPECT_CALL(mainWindow, setCuePageControlCurrentPage(0));
    // The track changes before the post, so the fade into the editable cue has to end on the
    // fader's 90 rather than on the level stored when the cue was recorded.
    level->setPower(90.0f);
    post(NotificationName::OutputDataDidChangeFromFader, level);
    finishCrossfade();
    EXPECT_TRUE(editable->isActive());
    EXPECT_FALSE(frozen->isActive());
    EXPECT_EQ(selection().selectedCue, editable);
    EXPECT_EQ(sender->sent().back().frame[kLevelChannel], 90);
    EXPECT_EQ(sentLevel(), 90); // the tick after the fade

    // The editable cue is on by now, so this move goes straight out at the next tick with no fade
    // to wait for.
    level->setPower(120.0f);
    post(NotificationName::OutputDataDidChangeFromFader, level);
    EXPECT_EQ(sentLevel(), 120);
}

TEST_F(CueCommandsTest, TheEditableCueIsNotRecalledWhileItOrAnotherTracksCueIsOn)
{
    const CuePtr editable = addRecordedCue("Editable");
    const CuePtr other = addRecordedCue("Other");
    show().lastSelectedEditableCue = editable;
    other->setIsActive(true);
    // Scrolling to the cue's page is part of a recall, so no scroll stands for no recall.
    EXPECT_CALL(cuePages, scrollToPageOfItem).Times(0);
    controller->output().jumpToLastSelectedEditableCue();
    EXPECT_FALSE(editable->isActive());

    // Without an editable cue the selected cue is switched off.
    show().lastSelectedEditableCue = nullptr;
    // With no cue to go back to, the selected one is switched off and the selection is cleared on
    // the pages as well as in the model.
    selection().selectedCue = other;
    EXPECT_CALL(cuePages, setSelectedCue(CuePtr()));
    EXPECT_CALL(cuePages, updateButtonStatusForCueScenes());
    controller->output().jumpToLastSelectedEditableCue();
    EXPECT_FALSE(other->isActive());
    EXPECT_EQ(selection().selectedCue, nullptr);
}

TEST_F(CueCommandsTest, UnlockingTheEditableCueHidesTheLockOverlayAndUnlocksTheShownPanel)
{
    const CuePtr editable = addRecordedCue("Editable");
    editable->setIsLocked(true);
    show().lastSelectedEditableCue = editable;
    // The panel is told about the lock because it reports that it is showing.
    ON_CALL(trackDetail, isShowing()).WillByDefault(Return(true));
    EXPECT_CALL(mixer, setShowsLockedView(false));
    EXPECT_CALL(trackDetail, setIsLocked(false));
    post(NotificationName::UnlockCurrentEditableCue);
    EXPECT_FALSE(editable->isLocked());
}

TEST_F(CueCommandsTest, TheLockButtonSwitchesTheLockOfATracksCueAndNamesItsNextAction)
{
    const CuePtr editable = addRecordedCue("Editable");
    show().lastSelectedEditableCue = editable;
    selection().currentCueEdit = editable;
    EXPECT_CALL(mixer, setShowsLockedView(true));
    // The returned text is the button's next label: locking the cue answers "Unlock", unlocking it
    // answers "Lock".
    EXPECT_EQ(commands().lockCueAction(), QString("Unlock"));
    EXPECT_TRUE(editable->isLocked());
    EXPECT_CALL(mixer, setShowsLockedView(false));
    EXPECT_EQ(commands().lockCueAction(), QString("Lock"));
    EXPECT_FALSE(editable->isLocked());

    // A frozen cue has no lock to switch, and neither has an empty selection. The mixer's two
    // expected calls are used up by now, so a further one would fail the test.
    selection().currentCueEdit = frozenCue(1);
    EXPECT_EQ(commands().lockCueAction(), std::nullopt);
    selection().currentCueEdit = nullptr;
    EXPECT_EQ(commands().lockCueAction(), std::nullopt);
}

TEST_F(CueCommandsTest, APadOpensItsCueDetailOnlyWhileNoEditMenuShows)
{
    const CuePtr held = addRecordedCue("Held");
    const CuePtr tapped = addRecordedCue("Tapped");
    selection().currentCueEdit = held;
    ON_CALL(mainWindow, isEditMenuVisible()).WillByDefault(Return(true));
    EXPECT_CALL(cuePictures, presentCueDetail).Times(0);
    post(NotificationName::ViewCueSceneDetail, tapped);
    // The cue being edited must stay as it was too, or a later edit would hit the tapped cue
    // instead of the held one.
    EXPECT_EQ(selection().currentCueEdit, held);
    ::testing::Mock::VerifyAndClearExpectations(&cuePictures);

    // A later default replaces the earlier one, so the same post now finds no edit menu.
    ON_CALL(mainWindow, isEditMenuVisible()).WillByDefault(Return(false));
    EXPECT_CALL(cuePictures, presentCueDetail(tapped));
    post(NotificationName::ViewCueSceneDetail, tapped);
    EXPECT_EQ(selection().currentCueEdit, tapped);
}

TEST_F(CueCommandsTest, ANameIsTakenOnlyByAnExactMatch)
{
    EXPECT_FALSE(commands().checkForNameAvailability("Cue 1"));
    addRecordedCue("Cue 1");
    EXPECT_TRUE(commands().checkForNameAvailability("Cue 1"));
    // Case counts, and so does a trailing blank in the next check; both leave the name free.
    EXPECT_FALSE(commands().checkForNameAvailability("cue 1"));
    EXPECT_FALSE(commands().checkForNameAvailability("Cue 1 "));
}

TEST_F(CueCommandsTest, DeletingAsksFirstAndOkRemovesTheCueAndItsMarks)
{
    const CuePtr a = addRecordedCue("A"), b = addRecordedCue("B");
    show().lastSelectedEditableCue = b;
    selection().selectedCue = b;
    post(NotificationName::DeleteFromCueScenes, b);
    ASSERT_EQ(alerts.presented.size(), 1u);
    EXPECT_EQ(alerts.presented[0].title, "Confirm Delete");
    EXPECT_EQ(alerts.presented[0].message, "Delete this cue?");
    // Answering Cancel must leave the list as it was, which is why the same deletion is asked for
    // again below.
    alerts.presented[0].answered(kCancel);
    EXPECT_EQ(show().cueScenes, (CueList{a, b}));

    post(NotificationName::DeleteFromCueScenes, b);
    // The deletion runs inside the answer to the alert, so these expectations have to be in place
    // before that answer.
    ON_CALL(cuePages, numberOfTotalPages()).WillByDefault(Return(1));
    EXPECT_CALL(cuePages, deleteItem(b, true));
    EXPECT_CALL(cuePages, setLastSelectedEditableCue(CuePtr()));
    EXPECT_CALL(mainWindow, setCuePageControlNumberOfPages(1));
    // Drops the posts made while the cues were set up, so the count of one below belongs to the
    // deletion.
    outputChanges.posts.clear();
    // The second request presented a second alert, hence index 1; the first one was already
    // answered.
    alerts.presented[1].answered(kOK);
    EXPECT_EQ(show().cueScenes, CueList{a});
    EXPECT_EQ(show().lastSelectedEditableCue, nullptr);
    EXPECT_EQ(selection().selectedCue, nullptr);
    EXPECT_EQ(int(outputChanges.posts.size()), 1);
}

TEST_F(CueCommandsTest, FreezingBakesTheMasterLevelInOnceAndDropsThePerTrackData)
{
    struct Case {
        float master;
        bool stackItem;
        int frozenLevel;
    };
    // The cue was recorded at 40 and the tracks now stand at 100: the cue detail keeps the
    // stored frame of an unchanged cue, the stack item detail takes the tracks as they stand.
    const Case cases[]{{1.0f, false, 40}, {0.5f, false, 20}, {1.0f, true, 100}, {0.5f, true, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.master << " " << c.stackItem);
        level->setPower(40.0f);
        const CuePtr recorded = addRecordedCue("Recorded");
        recorded->setIsActive(true);
        recorded->setIsLocked(true);
        // Raised after the recording, so the stored frame and the tracks differ and the result
        // tells which of them was used.
        level->setPower(100.0f);
        controller->engine().state().mMasterDMXOutputLevel = c.master;
        FakeDetail detail(recorded, c.stackItem);
        EXPECT_CALL(cuePages, reloadCurrentPages());
        post(NotificationName::FreezeCueData, static_cast<CueDetailScreen*>(&detail));
        EXPECT_EQ(recorded->cueType(), QTXOstrellaCue::Frozen);
        // Frozen cues keep neither the active flag nor the lock nor the link to the tracks,
        // although the first two were set above.
        EXPECT_FALSE(recorded->isActive() || recorded->isLocked() || recorded->isTracksetLoaded());
        EXPECT_TRUE(
            recorded->trackLevels()->empty() && recorded->trackStatuses()->empty() && recorded->trackColors()->empty());
        EXPECT_EQ(recorded->dmxdata()[kLevelChannel], c.frozenLevel);
        EXPECT_TRUE(detail.dismissed);
        // Back at full master the level must read the same. Were the master applied on reading
        // instead of once on freezing, the 20 would turn into 40 here.
        controller->engine().state().mMasterDMXOutputLevel = 1.0f;
        EXPECT_EQ(recorded->dmxdata()[kLevelChannel], c.frozenLevel);
        // Closes the expectations of this case, so the page reload is counted once for each case
        // and not across the loop.
        testing::Mock::VerifyAndClearExpectations(&cuePages);
    }
}

// The walk-through's order: the cue is faded in from its pad, frozen from its detail before
// the output's next tick, then a fader moves. The fader's change must reach the wire from the
// tracks, whether or not a tick ran in between.
TEST_F(CueCommandsTest, AFaderMoveRightAfterFreezingACueThatWasFadedInComesFromTheTracks)
{
    for (const bool tickBetween : {false, true}) {
        SCOPED_TRACE(tickBetween);
        level->setPower(90.0f);
        const CuePtr recorded = addRecordedCue("Recorded");
        recorded->setTransitionDurationIn(0.1f);
        show().lastSelectedEditableCue = recorded;
        recorded->setIsActive(true);
        post(NotificationName::LoadCueSceneFromOutputController, recorded);
        finishCrossfade();
        // Reads the last frame of the fade without running a tick, which keeps the case without a
        // tick in between honest.
        EXPECT_EQ(sender->sent().back().frame[kLevelChannel], 90);
        if (tickBetween)
            sentLevel();

        FakeDetail detail(recorded, false);
        post(NotificationName::FreezeCueData, static_cast<CueDetailScreen*>(&detail));
        EXPECT_FALSE(recorded->isActive());
        // Differs from the 90 of the fade, so a frame left over from the cue would show up as 90
        // in the check below.
        level->setPower(60.0f);
        post(NotificationName::OutputDataDidChangeFromFader, level);
        EXPECT_EQ(sentLevel(), 60);
        // Empties the show, so the next round records into a list of its own.
        show().cueScenes.clear();
    }
}

TEST_F(CueCommandsTest, FreezingTheEditableCueLeavesNoneAndAnyOtherObjectOnlyRefreshes)
{
    const CuePtr editable = addRecordedCue("Editable");
    show().lastSelectedEditableCue = editable;
    FakeDetail detail(editable, false);
    EXPECT_CALL(mixer, setShowsLockedView(false));
    EXPECT_CALL(cuePages, setLastSelectedEditableCue(CuePtr()));
    post(NotificationName::FreezeCueData, static_cast<CueDetailScreen*>(&detail));
    EXPECT_EQ(show().lastSelectedEditableCue, nullptr);

    // The two posts below carry no detail. Between them they may make each of these calls exactly
    // once, and no cue is changed.
    EXPECT_CALL(cuePages, updateButtonStatusForCueScenes());
    EXPECT_CALL(cuePages, reloadCurrentPages());
    post(NotificationName::FreezeCueData, nullptr);
    post(NotificationName::UnFreezeCueData, nullptr);
}

TEST_F(CueCommandsTest, MakingEditableTakesThePresentTracksAndSwitchesThePreviousEditableCueOff)
{
    const CuePtr previous = addRecordedCue("Previous");
    previous->setIsActive(true);
    previous->setIsTracksetLoaded(true);
    show().lastSelectedEditableCue = previous;
    const CuePtr frozen = frozenCue(200);
    // Differs from the stored 200, so the checks can tell the tracks' level from the frozen frame.
    level->setPower(70.0f);
    FakeDetail detail(frozen, false);
    EXPECT_CALL(cuePages, setLastSelectedEditableCue(frozen));
    post(NotificationName::UnFreezeCueData, static_cast<CueDetailScreen*>(&detail));
    EXPECT_EQ(frozen->cueType(), QTXOstrellaCue::FromTracks);
    // The cue is now tied to the tracks and on, which is why the previous editable cue has to lose
    // both flags: two cues following the same tracks would compete.
    EXPECT_TRUE(frozen->isActive() && frozen->isTracksetLoaded());
    EXPECT_EQ(frozen->dmxdata()[kLevelChannel], 70);
    // One value, because the show has a single track.
    EXPECT_EQ(levels(frozen), std::vector<float>{70.0f});
    EXPECT_EQ(show().lastSelectedEditableCue, frozen);
    EXPECT_FALSE(previous->isActive() || previous->isTracksetLoaded());
    EXPECT_TRUE(detail.dismissed);
}

TEST_F(CueCommandsTest, ABatchImportReplacesCuesByNameKeepingTheirFadeAndEndsOnTheLastPage)
{
    const CuePtr old = addRecordedCue("Imported");
    // The fade and the picture are set on the old cue alone, so finding them on the replacement
    // proves they were carried over.
    old->setTransitionDurationIn(2.7f);
    old->setAssignedPicturePath(QString("picture.png"));
    const CuePtr replacement = cue("Imported", QTXOstrellaCue::VisualizerData);
    const CuePtr added = cue("New", QTXOstrellaCue::VisualizerData);
    PostRecorder replaced{NotificationName::ReplaceCueInStackItems};
    commands().addCueSceneQuick(replacement);
    commands().addCueSceneQuick(added);
    // The replacement takes the place of the old cue in the list, and the cue with a new name goes
    // to the end.
    EXPECT_EQ(show().cueScenes, (CueList{replacement, added}));
    EXPECT_EQ(replacement->transitionDurationIn(), 2.7f);
    EXPECT_EQ(replacement->assignedPicturePath(), QString("picture.png"));
    // One post for two imports: just the cue that took another's place has stack items to update.
    EXPECT_EQ(int(replaced.posts.size()), 1);
    EXPECT_EQ(selection().selectedCue, added);

    ON_CALL(cuePages, numberOfTotalPages()).WillByDefault(Return(3));
    EXPECT_CALL(cuePages, setIsInEditMode(false));
    // Ref compares addresses, so the pages must be given the show's own list and not a copy of it.
    EXPECT_CALL(cuePages, setItems(testing::Ref(show().cueScenes)));
    // Pages count from 0, so the last of three is page 2.
    EXPECT_CALL(cuePages, setCurrentPage(2));
    EXPECT_CALL(mainWindow, setCuePageControlCurrentPage(2));
    EXPECT_CALL(mixer, setShowsGetStartedView(false));
    {
        // Calls expected within this scope must come in this order: the panes are laid out first
        // and the pages reloaded after.
        testing::InSequence panesBeforeReload;
        EXPECT_CALL(mainWindow, forceInterfaceOrientation());
        EXPECT_CALL(cuePages, reloadCurrentPages());
    }
    outputChanges.posts.clear();
    commands().finishBatchLoadingCues();
    EXPECT_EQ(selection().loadedCueName, QString());
    // More than one post is allowed; what matters is that the output is refreshed at all after the
    // import.
    EXPECT_GE(int(outputChanges.posts.size()), 1);
}

TEST_F(CueCommandsTest, ThePageControlShowsThePageNearestTheScrollOffset)
{
    struct Case {
        double offset;
        int page;
    };
    // The page is the offset divided by the width of 1024, rounded: 511 gives 0.499 and stays on
    // page 0, 512 gives exactly 0.5 and goes up to page 1, 2048 gives page 2.
    for (const Case& c : {Case{0, 0}, Case{511, 0}, Case{512, 1}, Case{2048, 2}}) {
        ON_CALL(cuePages, contentWidth()).WillByDefault(Return(1024.0));
        ON_CALL(cuePages, contentOffsetX()).WillByDefault(Return(c.offset));
        ON_CALL(cuePages, numberOfTotalPages()).WillByDefault(Return(3));
        EXPECT_CALL(mainWindow, setCuePageControlNumberOfPages(3));
        EXPECT_CALL(mainWindow, setCuePageControlCurrentPage(c.page));
        EXPECT_CALL(cuePages, setCurrentPage(c.page));
        post(NotificationName::UpdateCueScenePageControl);
        // Expectations are closed on each pass, since the next one expects another page from the
        // same calls.
        testing::Mock::VerifyAndClearExpectations(&mainWindow);
        testing::Mock::VerifyAndClearExpectations(&cuePages);
    }
}
} // namespace
