/*
 * Sends touches straight to a mixer column and checks which notifications come out, with a
 * hand-driven clock deciding when a hold is long enough. What a touch does depends on where it
 * begins, on its tap count and on the column's mode: a hold asks for the menu normally and starts
 * a drag in edit mode, while learn mode asks for the control under the finger. The recorders count
 * over a whole test, so many checks expect an unchanged total to show that nothing further was
 * posted. The last test covers the scroll offset calculation by itself, without a column.
 */
#include "mixer/MixerColumnTouches.h"

#include "MixerFixtures.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerNotificationNames.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "remote/MIDILearnRequest.h"
#include "remote/RemoteNotifications.h"
#include "show/NotificationNames.h"
#include "widgets/QTXFadeImageTest.h"
#include "widgets/QTXFader.h"

namespace {
constexpr int H = 500;
// The points match the column's layout at a height of 500: the note covers x 25 to 104 from y 461
// down, so x 10 lies beside it, and the value box spans y 420 to 455. Another height would shift
// both and make these points miss.
const QPointF kNote(60, 480);
const QPointF kBesideNote(10, 480);
const QPointF kValueBox(64, 430);
const QPointF kAboveStrip(64, 200);

// Keeps one current touch that press() creates, moveTo() replaces and lift() ends, so the helpers
// must be called in that order.
class MixerColumnTouchesTest : public ZeroDurationTest {
protected:
    MixerColumnTouchesTest() { column.setRepresentedItem(track); }

    void press(const QPointF& point, int taps = 1)
    {
        touch = Touch::at(&column, point, taps), column.touchesBegan({touch});
    }
    // The moved touch is derived from the stored one and stored again, so a chain of moves is seen
    // step by step and not as jumps from the first point.
    void moveTo(const QPointF& point) { touch = touch.movedTo(&column, point), column.touchesMoved({touch}); }
    void lift() { column.touchesEnded({touch}); }
    void tap(const QPointF& point, int taps = 1) { press(point, taps), lift(); }
    // A double tap arrives as two complete touches, the first with tap count 1, so whatever a
    // single tap does at that point may happen as well.
    void doubleTap(const QPointF& point) { tap(point, 1), tap(point, 2); }

    // Time passes only through advance(), so a hold can fire only where a test allows it. Being
    // declared before the column, the clock is also destroyed after it.
    ManualScreenTime time;
    MixerDetailView column{QRect(0, 0, MixerDetailView::kWidth, H)};
    TrackPtr track = makeTrack("Front");
    Touch touch;
};

TEST_F(MixerColumnTouchesTest, HoldOnTheNoteAsksForTheMenuAtTheFirstPollPastTheHoldTime)
{
    PostRecorder menus(MixerNotificationName::LaunchMenuControllerFromMixerView);
    press(kNote);
    time.advance(0.5);
    EXPECT_TRUE(menus.posts.empty());
    time.advance(0.1);
    // Ends the test when nothing was posted, since reading posts[0] of an empty list would be
    // undefined. The same guard stands before the other indexed reads.
    ASSERT_EQ(menus.posts.size(), 1u);
    EXPECT_EQ(*menus.posts[0].objectAs<QObject*>(), column.nameLabel());
    EXPECT_FALSE(column.touchHandling().isTouched());
    time.advance(1.0);
    lift();
    EXPECT_EQ(menus.posts.size(), 1u) << "one hold, one menu";

    press(kNote);
    // Half a second is not yet a hold, as the first part showed, so this lift comes before the
    // menu is due.
    time.advance(0.5);
    lift();
    time.advance(1.0);
    EXPECT_EQ(menus.posts.size(), 1u) << "lifting early asks for nothing";
}

TEST_F(MixerColumnTouchesTest, AMoveOfMoreThanThreePointsCancelsTheHold)
{
    PostRecorder menus(MixerNotificationName::LaunchMenuControllerFromMixerView);
    press(kNote);
    // The limit applies to each axis and each move. This move is about 4.2 points long but only 3
    // on either axis, and the next one ends 6 points from the start but is again 3 and 3 from the
    // previous point.
    moveTo(kNote + QPointF(3, -3));
    moveTo(kNote + QPointF(6, 0));
    time.advance(1.0);
    EXPECT_EQ(menus.posts.size(), 1u) << "moves of 3 pt keep the hold";
    lift();

    press(kNote);
    // Four points on one axis in a single move is enough to cancel. The total stays at the one
    // menu from the first half.
    moveTo(kNote + QPointF(0, 4));
    moveTo(kNote);
    time.advance(1.0);
    lift();
    EXPECT_EQ(menus.posts.size(), 1u) << "a larger move cancels it even when the finger comes back";
}

TEST_F(MixerColumnTouchesTest, DoubleTapsOpenTheTrackOrTheGroup)
{
    PostRecorder details(NotificationName::MixerDoubleTapTrack);
    PostRecorder groups(NotificationName::ViewGroupDoubleTap);
    PostRecorder menus(MixerNotificationName::LaunchMenuControllerFromMixerView);
    tap(kNote);
    // Pressed and lifted separately, unlike doubleTap(), so that the state can be read and a
    // second can pass while the finger is still down.
    press(kNote, 2);
    EXPECT_FALSE(column.touchHandling().isTouched()) << "a double tap arms no hold";
    time.advance(1.0);
    lift();
    ASSERT_EQ(details.posts.size(), 1u);
    EXPECT_EQ(*details.posts[0].objectAs<TrackPtr>(), track);
    EXPECT_TRUE(menus.posts.empty());

    doubleTap(kBesideNote);
    EXPECT_TRUE(groups.posts.empty()) << "an ungrouped column shows no group";
    column.setIsGroupType(true);
    doubleTap(kBesideNote);
    // Double tapping the value box opens neither the group nor the track, so both totals below
    // stay at one.
    doubleTap(kValueBox);
    ASSERT_EQ(groups.posts.size(), 1u);
    EXPECT_EQ(*groups.posts[0].objectAs<TrackPtr>(), track);
    EXPECT_EQ(details.posts.size(), 1u);
}

TEST_F(MixerColumnTouchesTest, ValueBoxTapsAskForTheKeypad)
{
    PostRecorder levels(NotificationName::MixEditTrackPower);
    PostRecorder xs(NotificationName::MixEditTrackXPower);
    PostRecorder ys(NotificationName::MixEditTrackYPower);
    tap(kValueBox);
    ASSERT_EQ(levels.posts.size(), 1u);
    EXPECT_EQ(*levels.posts[0].objectAs<QObject*>(), &column);
    // Lifting inside the box is not enough here, because the level box also wants the touch to
    // have begun in it.
    press(kBesideNote);
    moveTo(kValueBox);
    lift();
    EXPECT_EQ(levels.posts.size(), 1u) << "a touch that began outside the box opens nothing";

    column.setMixerControlType(MixerDetailView::XYFaders);
    // Read after the switch to XY, because the value text widens from 64 to 72 points for two
    // numbers. Its halves are therefore 36 points each.
    const QRect box = column.powerLabel()->frame();
    EXPECT_EQ(column.touchHandling().leftHalf(), QRect(box.x(), box.y(), 36, box.height()));
    EXPECT_EQ(column.touchHandling().rightHalf(), QRect(box.x() + 36, box.y(), 36, box.height()));
    tap(column.touchHandling().leftHalf().center());
    press(kBesideNote);
    // Slides in from outside the box. The same gesture opened nothing on the level box above, but
    // the right half goes by where the finger is lifted.
    moveTo(column.touchHandling().rightHalf().center());
    lift();
    EXPECT_EQ(xs.posts.size(), 1u);
    EXPECT_EQ(ys.posts.size(), 1u) << "the right half answers wherever the touch began";
    EXPECT_EQ(levels.posts.size(), 1u);
}

TEST_F(MixerColumnTouchesTest, PressedLooksLastUntilLiftOrCancel)
{
    const QTXFadeImageTest& store = QTXFadeImageTest::sharedFaderImage();
    press(kValueBox);
    EXPECT_TRUE(column.touchHandling().touchDownInPowerLabel());
    EXPECT_EQ(column.powerLabelView()->image().pixels(), store.powerbox_black_sm_touch().stretchable(18, 0).pixels());
    // A cancelled touch gets no lift, so the cancel itself has to clear the flag and bring back
    // the normal picture.
    column.touchesCancelled({touch});
    EXPECT_FALSE(column.touchHandling().touchDownInPowerLabel());
    EXPECT_EQ(column.powerLabelView()->image().pixels(), store.powerbox_black_sm().pixels());
    press(kNote);
    EXPECT_EQ(column.postItView()->image().pixels(), store.postit_touch().pixels());
    lift();
    EXPECT_EQ(column.postItView()->image().pixels(), store.postit().pixels());
}

TEST_F(MixerColumnTouchesTest, EditModeHoldLiftsAndDragsTheColumn)
{
    column.setIsInEditMode(true);
    PostRecorder starts(MixerNotificationName::MixerDetailViewStartReordering);
    PostRecorder steps(MixerNotificationName::MixerDetailViewIsReordering);
    PostRecorder finishes(MixerNotificationName::MixerDetailViewFinishedReordering);
    PostRecorder groupStarts(MixerNotificationName::LaunchDraggingForGroup);
    PostRecorder groupFinishes(MixerNotificationName::FinishDraggingForGroup);
    PostRecorder menus(MixerNotificationName::LaunchMenuControllerFromMixerView);

    // Beside the note is enough in edit mode: the drag may start from a point that has no menu or
    // label under it.
    press(kBesideNote);
    time.advance(0.6);
    EXPECT_TRUE(column.isDragged());
    ASSERT_EQ(starts.posts.size(), 1u);
    EXPECT_EQ(column.alpha(), 0.75);
    EXPECT_EQ(column.width(), 134) << "lifted by 1.05";
    EXPECT_EQ(column.deleteButton()->alpha(), 0.0);
    moveTo(kBesideNote + QPointF(40, 0));
    EXPECT_EQ(steps.posts.size(), 1u);
    lift();
    EXPECT_FALSE(column.isDragged());
    EXPECT_EQ(finishes.posts.size(), 1u);
    EXPECT_TRUE(menus.posts.empty()) << "edit mode drags instead of asking for the menu";

    column.setIsGroupType(true);
    press(kNote);
    time.advance(0.6);
    // No lift follows a cancel, so without a finish posted here the group's listeners would be
    // left in the middle of a drag.
    column.touchesCancelled({touch});
    EXPECT_EQ(groupStarts.posts.size(), 1u);
    EXPECT_EQ(groupFinishes.posts.size(), 1u) << "a cancelled drag ends as a lifted one";
    // Still the one start from the ungrouped drag, since a group column posts its own pair of
    // start and finish instead.
    EXPECT_EQ(starts.posts.size(), 1u);
}

TEST_F(MixerColumnTouchesTest, LearnModeAsksForTheControlUnderTheFinger)
{
    column.setMixerControlType(MixerDetailView::ColorFader);
    column.setIsInLearnInputControlMode(true);
    PostRecorder starts(NotificationName::InputControlStartColorLearnPopupShouldOpenInDetailView);
    PostRecorder faders(NotificationName::InputControlLearnPopupShouldOpen);
    // The touch goes to the column and not to the button, so the column has to find the control
    // from the point. The request must then name that very button.
    tap(column.topLeftMixerButton()->geometry().center());
    ASSERT_EQ(starts.posts.size(), 1u);
    EXPECT_EQ(starts.posts[0].objectAs<MIDILearnRequest>()->control, column.topLeftMixerButton());
    // The control is looked up where the finger lands. Sliding onto the colour fader afterwards
    // must not turn an empty touch into a request.
    press(QPointF(5, 10));
    moveTo(column.colorSlider()->geometry().center());
    lift();
    EXPECT_TRUE(faders.posts.empty()) << "the empty area asks for nothing and moves are ignored";
    time.advance(1.0);
    EXPECT_FALSE(column.touchHandling().isTouched());
}

TEST_F(MixerColumnTouchesTest, LearnModeAsksOncePerDoubleTapAndTheSoundColumnsAudioButtonAsksToo)
{
    column.setIsInLearnInputControlMode(true);
    PostRecorder faders(NotificationName::InputControlLearnPopupShouldOpen);
    PostRecorder combos(NotificationName::InputControlXYComboLearnPopupShouldOpenInDetailView);
    struct Case {
        MixerDetailView::ControlType type;
        // Held by reference, so that the loop reads the recorder that is listening and not a copy
        // of it.
        PostRecorder& asked;
    };
    for (const Case& each : {Case{MixerDetailView::SoundFader, faders}, Case{MixerDetailView::XYFaders, combos}}) {
        column.setMixerControlType(each.type);
        // Both touches of the double tap land on the button, yet the total may grow by one only.
        // Taking the count first keeps the check independent of earlier posts.
        const std::size_t before = each.asked.posts.size();
        doubleTap(column.topMixerButton()->geometry().center());
        ASSERT_EQ(each.asked.posts.size(), before + 1) << each.type << ": the double tap's second touch asks again";
        EXPECT_EQ(each.asked.posts.back().objectAs<MIDILearnRequest>()->control, column.topMixerButton());
        EXPECT_EQ(std::get<TrackPtr>(each.asked.posts.back().objectAs<MIDILearnRequest>()->item), track);
    }
    EXPECT_EQ(faders.posts.size(), 1u) << "the XY button learns only its combination";
}

TEST_F(MixerColumnTouchesTest, TouchesAboveTheStripGoOnOutsideLearnMode)
{
    column.setIsInEditMode(true);
    // Edit mode is on, so a touch taken by the column would become a drag after the hold time.
    // Above the strip none is armed, and a full second changes nothing.
    press(kAboveStrip);
    EXPECT_FALSE(column.touchHandling().isTouched());
    time.advance(1.0);
    EXPECT_FALSE(column.isDragged());
}

TEST(MixerAutoScrollTest, ScrollsByAStepNearAnEdgeAtMostEveryFewTenths)
{
    struct Case {
        double finger;
        int offset;
        std::optional<double> last;
        double now;
        std::optional<int> expected;
    };
    // A mixer 1024 wide over 3000 of content.
    const Case cases[] = {
        {1000, 0, std::nullopt, 0.0, 320},
        {1000, 1800, std::nullopt, 0.0, 1976}, // never past the end
        {1000, 0, 1.0, 1.3, std::nullopt}, // too soon after the last scroll
        {1000, 0, 1.0, 1.4, 320},
        {50, 500, std::nullopt, 0.0, 180},
        {50, 100, std::nullopt, 0.0, 0}, // never before the start
        {500, 500, std::nullopt, 0.0, std::nullopt},
    };
    for (const Case& each : cases)
        EXPECT_EQ(MixerColumnTouches::autoScrollOffset(each.finger, 1024, each.offset, 3000, each.last, each.now),
            each.expected)
            << each.finger << " " << each.offset;
}
} // namespace
