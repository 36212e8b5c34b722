/*
 * Drives the questions asked before a reset, a clear or a new project, and checks what each answer
 * changes. The fixture hands fake screens to the controller, so a question ends up in a list of
 * recorded alerts instead of on screen. The test then calls that alert's callback with a button
 * index, and reads the result from the show, the selection, the posted notifications and the
 * mocked screens. A test must therefore ask before it answers, and ask again after an unlock.
 */
#include "core/ShowConfirmations.h"

#include "PostRecorder.h"
#include "ShowFixtures.h"
#include "core/OutputController.h"
#include "screens/LockedCueAlert.h"
#include "screens/TrackListScreen.h"
#include "show/NotificationNames.h"

#include <functional>

using namespace ShowFixtures;
using ::testing::NiceMock;

// The reset, clear and new-project questions over a headless controller with fake screens;
// the test answers the alerts.
namespace {
// Written by hand because only one call matters here: the count tells whether an answer made the
// controller leave the open group.
struct RecordedTrackList : TrackListScreen {
    void openGroup(const GroupPtr&) override {}
    bool showsGroupInMixer() const override { return false; }
    void finishEditListView() override {}
    void leaveGroupAtOnce() override { ++groupsLeft; }
    int groupsLeft = 0;
};

class ShowConfirmationsTest : public ControllerTest {
protected:
    ShowConfirmationsTest()
    {
        Screens screens;
        screens.alerts = &alerts;
        screens.mainWindow = &window;
        screens.mixer = mixer;
        screens.trackDetail = trackDetail;
        screens.trackList = trackList;
        // The base constructor has already built the controller, so the fakes can be registered
        // before a test body runs.
        controller->registerScreens(screens);
    }
    ShowConfirmations& confirmations() { return controller->confirmations(); }
    void answer(int buttonIndex)
    {
        // Calling back() on an empty vector is undefined, so the helper stops here if nothing was
        // asked. A fatal assertion returns from this helper only; the calling test carries on.
        ASSERT_FALSE(alerts.presented.empty());
        alerts.presented.back().answered(buttonIndex);
    }
    // Reads the newest alert without a check, so at least one must have been presented.
    int lastTag() const { return alerts.presented.back().tag; }

    RecordedAlerts alerts;
    NiceMock<MockMainWindow> window;
    NiceMock<MockMixer> mixer;
    NiceMock<MockTrackDetail> trackDetail;
    RecordedTrackList trackList;
    // These two are not in the show until a test passes them to setTracks.
    const TrackPtr front = dimmer(120);
    const TrackPtr back = dimmer(80, 2);
};

using Operation = void (ShowConfirmations::*)();
// One row per operation, so that a single loop can run them all through the same checks.
struct Question {
    Operation operation;
    const char* title;
    int tag;
};
// Two rows share the title "Confirm Clear"; only the tag tells those questions apart.
const Question kQuestions[] = {
    {&ShowConfirmations::resetTracksAction, "Confirm Reset", ShowConfirmations::kResetTracksTag},
    {&ShowConfirmations::clearCuesButton, "Confirm Clear", ShowConfirmations::kClearCuesTag},
    {&ShowConfirmations::clearTracksAction, "Confirm Clear", ShowConfirmations::kClearTracksTag},
};

TEST_F(ShowConfirmationsTest, AnEmptyShowAsksNothingAndALockedCueAsksToUnlockInstead)
{
    for (const Question& question : kQuestions)
        (confirmations().*question.operation)();
    EXPECT_TRUE(alerts.presented.empty()) << "nothing to clear or reset";

    // One track and one cue give every operation in the table something to act on.
    setTracks({front});
    const CuePtr edited = addRecordedCue("Edited");
    // The lock that matters is the one on this cue: while it is locked, each operation asks to
    // unlock instead of asking its own question.
    show().lastSelectedEditableCue = edited;
    for (const Question& question : kQuestions) {
        SCOPED_TRACE(question.tag);
        // Locked anew in every round, because the OK of the round before has unlocked it.
        edited->setIsLocked(true);
        (confirmations().*question.operation)();
        EXPECT_EQ(lastTag(), LockedCueAlert::kTag);
        EXPECT_EQ(alerts.presented.back().title, LockedCueAlert::kTitle);
        answer(ShowConfirmations::kOKButtonIndex);
        EXPECT_FALSE(edited->isLocked());
        // The operation is not resumed after the unlock, so it has to be called a second time to
        // get its own question. That one stays unanswered, which keeps the track and the cue for
        // the next round.
        EXPECT_EQ(show().trackItems.size(), 1u) << "unlocking goes no further";
        EXPECT_EQ(show().cueScenes.size(), 1u);

        (confirmations().*question.operation)();
        EXPECT_EQ(alerts.presented.back().title, question.title);
        EXPECT_EQ(lastTag(), question.tag);
        EXPECT_EQ(alerts.presented.back().otherButtonTitles, QStringList{"OK"});
    }
}

// Both questions unlock as the panel's own unlock does: the overlay goes and the shown track
// detail takes fader moves again.
TEST_F(ShowConfirmationsTest, EitherLockedCueQuestionAlsoUnlocksTheShownTrackDetail)
{
    setTracks({front});
    const CuePtr edited = addRecordedCue("Edited");
    show().lastSelectedEditableCue = edited;
    // A mocked bool getter returns false by default, so without this the track detail would count
    // as not shown.
    ON_CALL(trackDetail, isShowing()).WillByDefault(::testing::Return(true));
    // Two questions are answered with OK, hence two calls. Once an expectation is set, a call with
    // true would fail the test, so this also shows that locking the cue directly leaves the mixer
    // alone.
    EXPECT_CALL(mixer, setShowsLockedView(false)).Times(2);
    EXPECT_CALL(trackDetail, setIsLocked(false)).Times(2);
    // The same alert is reached by two routes, once through a confirmation and once through the
    // output controller.
    for (const auto& ask : std::initializer_list<std::function<void()>>{
             [this] { confirmations().resetTracksAction(); }, [this] { controller->output().askToUnlock(); }}) {
        edited->setIsLocked(true);
        ask();
        EXPECT_EQ(lastTag(), LockedCueAlert::kTag);
        answer(ShowConfirmations::kOKButtonIndex);
        EXPECT_FALSE(edited->isLocked());
    }
}

TEST_F(ShowConfirmationsTest, ClearingTheTracksOfASelectedGroupEmptiesOnlyThatGroup)
{
    const GroupPtr lights = group({dimmer(10, 3), dimmer(20, 4)});
    setTracks({front, lights});
    // The selected group sets the scope of the clear; with none selected the whole track list
    // goes, as the next test shows.
    selection().currentSelectedGroup = lights;
    confirmations().clearTracksAction();
    // Index 0 is the Cancel button.
    answer(0);
    EXPECT_EQ(lights->tracks()->size(), 2u) << "Cancel does nothing";

    confirmations().clearTracksAction();
    answer(ShowConfirmations::kOKButtonIndex);
    // The group object is kept and its own list emptied, so the show still counts two items: the
    // single track and the group.
    EXPECT_TRUE(lights->tracks()->empty());
    EXPECT_EQ(show().trackItems.size(), 2u) << "the group stays in the list";
}

TEST_F(ShowConfirmationsTest, ClearingEveryTrackOfAShowWithCuesKeepsEditingOpen)
{
    setTracks({front, back});
    // The cue left behind is what keeps editing available once the tracks are gone.
    addRecordedCue("Kept");
    PostRecorder dirty(NotificationName::MarkCueDataDirty);
    EXPECT_CALL(window, setEditButtonEnabled(true));
    EXPECT_CALL(window, setCoverFlowButtonEnabled(true));
    EXPECT_CALL(window, showMasterToolbar()).Times(0);
    confirmations().clearTracksAction();
    answer(ShowConfirmations::kOKButtonIndex);
    EXPECT_TRUE(show().trackItems.empty());
    EXPECT_EQ(dirty.posts.size(), 1u);
}

TEST_F(ShowConfirmationsTest, ClearingTheLastCuesOfATracklessShowReturnsToTheMasterToolbar)
{
    // With no tracks, removing this cue leaves the show with neither tracks nor cues, and editing
    // is switched off.
    const CuePtr only = addRecordedCue("Only");
    show().lastSelectedEditableCue = only;
    selection().selectedCue = only;
    EXPECT_CALL(window, setEditButtonEnabled(false));
    EXPECT_CALL(window, showMasterToolbar());
    EXPECT_CALL(mixer, setIsInEditMode(false));
    confirmations().clearCuesButton();
    answer(ShowConfirmations::kOKButtonIndex);
    EXPECT_TRUE(show().cueScenes.empty());
    // Both references must be dropped along with the list entry, or the show and the selection
    // would still point at a cue that is no longer in the list.
    EXPECT_EQ(show().lastSelectedEditableCue, nullptr);
    EXPECT_EQ(selection().selectedCue, nullptr);
}

TEST_F(ShowConfirmationsTest, ResetSetsTheStartingLevelsAndCancelStillMarksTheEditedCue)
{
    const TrackPtr colour = colorTrack(200);
    const TrackPtr xy = xyTrack(10, 90);
    // Two of the tracks sit inside a group, so the reset has to reach group members as well as
    // top-level entries.
    setTracks({front, group({colour, xy})});
    const CuePtr edited = addRecordedCue("Edited");
    // addRecordedCue leaves the cue dirty; clearing the flag first makes the mark set by the
    // answer visible.
    edited->setIsDirty(false);
    show().lastSelectedEditableCue = edited;
    PostRecorder changes(NotificationName::OutputDataDidChange);

    confirmations().resetTracksAction();
    answer(0);
    EXPECT_EQ(front->power(), 120.0f) << "Cancel resets nothing";
    // Cancel is not without effect: the edited cue becomes dirty and active, and one change is
    // posted, though the level stays at 120.
    EXPECT_TRUE(edited->isDirty());
    EXPECT_TRUE(edited->isActive());
    EXPECT_EQ(changes.posts.size(), 1u);

    confirmations().resetTracksAction();
    answer(ShowConfirmations::kOKButtonIndex);
    // Every track gets the full set of starting values whatever its fixture type, so the X and Y
    // of a plain dimmer are also 50 and the colour track goes from red and blue to black and
    // white.
    for (const TrackPtr& track : {front, colour, xy}) {
        EXPECT_EQ(track->power(), 0.0f);
        EXPECT_EQ(track->xroughPower(), 50.0f);
        EXPECT_EQ(track->yroughPower(), 50.0f);
        EXPECT_EQ(track->startColor(), Color::black());
        EXPECT_EQ(track->endColor(), Color::white());
    }
}

TEST_F(ShowConfirmationsTest, ANewProjectEmptiesTheShowOnlyOnOKAndRefreshesEitherWay)
{
    setTracks({front});
    addRecordedCue("Old");
    // A filled colour slot shows that a new project clears the project colours too, not just the
    // tracks and cues.
    show().projectColors[3] = kRed;
    selection().currentSelectedGroup = group({});
    PostRecorder changes(NotificationName::OutputDataDidChange);
    EXPECT_CALL(window, dismissPopover()).Times(2);

    confirmations().createNewProject();
    EXPECT_EQ(alerts.presented.back().title, "New Project");
    EXPECT_EQ(alerts.presented.back().message, "Any unsaved changes will be lost");
    EXPECT_EQ(lastTag(), 0);
    answer(0);
    EXPECT_EQ(show().trackItems.size(), 1u);
    // One post for Cancel here and a total of two after OK below, so each answer refreshes once.
    EXPECT_EQ(changes.posts.size(), 1u);

    EXPECT_CALL(window, showMasterToolbar());
    EXPECT_CALL(mixer, setShowsGetStartedView(true));
    confirmations().createNewProject();
    answer(ShowConfirmations::kOKButtonIndex);
    EXPECT_TRUE(show().trackItems.empty());
    EXPECT_TRUE(show().cueScenes.empty());
    EXPECT_FALSE(show().projectColors[3].has_value());
    EXPECT_EQ(selection().currentSelectedGroup, nullptr);
    EXPECT_EQ(changes.posts.size(), 2u);
}

TEST_F(ShowConfirmationsTest, ANewProjectClosesTheOpenGroupAndReturnsFromTheTrackDetail)
{
    setTracks({front});
    selection().currentSelectedGroup = group({});
    ON_CALL(trackDetail, isShowing()).WillByDefault(::testing::Return(true));
    EXPECT_CALL(window, showMasterView()).Times(0);
    confirmations().createNewProject();
    answer(0);
    EXPECT_EQ(trackList.groupsLeft, 0) << "Cancel keeps the show and its screens";

    ::testing::Mock::VerifyAndClearExpectations(&window);
    // The ban on this call was verified and cleared just above, so it covers the Cancel round
    // only. The isShowing default belongs to another mock and still holds.
    EXPECT_CALL(window, showMasterView());
    confirmations().createNewProject();
    answer(ShowConfirmations::kOKButtonIndex);
    // The count was 0 after Cancel, so this single call comes from the OK round.
    EXPECT_EQ(trackList.groupsLeft, 1);
    EXPECT_EQ(selection().currentSelectedGroup, nullptr);
}
} // namespace
