/*
 * Runs the value keypad and the colour chooser in a launched console, from the two places that
 * open them: the mixer's columns and the track detail panel. Mixer editors open on a notification
 * that carries the column; the panel opens on a double-tap notification and is then driven through
 * a test access object. On both routes a locked cue brings up an alert in place of an editor, and
 * the editor accessors give null once the popover has been dismissed, so the tests use them to
 * tell whether an editor is still held.
 */
#include "ConsoleLaunch.h"
#include "OutputItemViewSubControllerTestAccess.h"
#include "PostRecorder.h"
#include "core/OstrellaAppDelegate.h"
#include "mixer/MixerAssembly.h"
#include "mixer/MixerColorSwatchView.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "mixer/TrackDetailView.h"
#include "mixer/TrackValueEditorPresenter.h"
#include "mixer/TrackValueEnterView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TextField.h"
#include "screens/LockedCueAlert.h"
#include "shell/Console.h"
#include "shell/FolderJoins.h"
#include "shell/MainWindow.h"
#include "shell/ToolbarMenus.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SettingsKeys.h"
#include "show/ShowData.h"
#include "widgets/ColorChooser.h"
#include "widgets/PopoverHost.h"

#include <gtest/gtest.h>

// The mixer's and the track detail panel's value keypad and colour chooser in the real window
// over the example project with colour changers and movers.
namespace {
// CaughtAlerts is the first base, so it is built before the console starts and outlives it.
class ValueEditorsTest : public CaughtAlerts, public ConsoleTest {
protected:
    ValueEditorsTest()
        : ConsoleTest({.project = ExampleProject::ColourAndMovers})
    {
    }

    // Gives the first column whose track has this fixture type, or null when the mixer shows none.
    MixerDetailView* columnOfType(int fixtureType)
    {
        for (MixerDetailView* column : console.window().mixerView()->detailViews())
            if (column->representedItem()->fixtureType() == fixtureType)
                return column;
        return nullptr;
    }
    // What the controller asks of the editors after remote control loaded a cue.
    void remoteCueChanged() { editors().reloadControlsPopups(); }
    // The column travels as the notification's object, which is how the editors learn whose track
    // to edit.
    void post(Topic<QObject*> topic, QObject* column) { NotificationCenter::defaultCenter().post(topic, column); }
    TrackValueEditorPresenter& editors() { return *console.mixer().valueEditor.get(); }
    // Makes a locked cue the one being edited. The cue is returned so that a test can watch its
    // lock change.
    CuePtr lockedEditedCue()
    {
        auto cue = std::make_shared<QTXOstrellaCue>();
        cue->setIsLocked(true);
        cue->setIsActive(true);
        controller.show().lastSelectedEditableCue = cue;
        return cue;
    }
    OutputItemViewSubControllerTestAccess openPanel(const TrackPtr& track)
    {
        // The post has to come first: the panel's controls are fetched right after it, without a
        // turn of the event loop in between.
        NotificationCenter::defaultCenter().post(NotificationName::MixerDoubleTapTrack, track);
        return OutputItemViewSubControllerTestAccess(*console.joins().trackDetailControls());
    }
};

TEST_F(ValueEditorsTest, ALockedCueAsksToUnlockInsteadOfOpeningAnEditor)
{
    MixerDetailView* column = columnOfType(QTXOstrellaOutTrack::ColorChanger);
    ASSERT_NE(column, nullptr);
    const CuePtr cue = lockedEditedCue();
    for (const Topic<QObject*> request :
        {NotificationName::MixEditTrackPower, NotificationName::OpenStartColorPicker}) {
        post(request, column);
        EXPECT_EQ(editors().keypad(), nullptr);
        EXPECT_EQ(editors().colorChooser(), nullptr);
        EXPECT_FALSE(console.window().popovers().isPopoverVisible());
        ASSERT_FALSE(alerts.visibleAlerts().empty());
        EXPECT_EQ(alerts.lastAlert()->tag(), LockedCueAlert::kTag);
        // Button 0 closes the alert and leaves the cue locked, so the second request meets the
        // same lock as the first.
        FakeAlertPresenter::tap(alerts.lastAlert(), 0);
    }
    post(NotificationName::MixEditTrackPower, column);
    FakeAlertPresenter::tap(alerts.lastAlert(), 1);
    EXPECT_FALSE(cue->isLocked());
    EXPECT_EQ(editors().keypad(), nullptr) << "OK only unlocks";
    // The same request that was refused before is posted again; the unlock did not remember it.
    post(NotificationName::MixEditTrackPower, column);
    EXPECT_NE(editors().keypad(), nullptr) << "once unlocked, the next tap opens the keypad";
}

TEST_F(ValueEditorsTest, LockingTheCueClosesAnOpenKeypadOrChooserAndLetsItGo)
{
    MixerDetailView* column = columnOfType(QTXOstrellaOutTrack::ColorChanger);
    ASSERT_NE(column, nullptr);
    post(NotificationName::MixEditTrackPower, column);
    ASSERT_NE(editors().keypad(), nullptr);
    // No cue is locked here: the dismissal is called directly, through the same screens object
    // that the controller holds.
    controller.screens().mainWindow->dismissValueEditorPopover();
    EXPECT_FALSE(console.window().popovers().isPopoverVisible());
    EXPECT_EQ(editors().keypad(), nullptr);

    post(NotificationName::OpenEndColorPicker, column);
    ASSERT_NE(editors().colorChooser(), nullptr);
    controller.screens().mainWindow->dismissValueEditorPopover();
    // A null accessor matters as much as the closed popover, since an editor still held could be
    // reloaded later by a remote cue change.
    EXPECT_EQ(editors().colorChooser(), nullptr);

    // Any other popover stays.
    console.menus().toolbar->masterLevelAction();
    ASSERT_TRUE(console.window().popovers().isPopoverVisible());
    controller.screens().mainWindow->dismissValueEditorPopover();
    EXPECT_TRUE(console.window().popovers().isPopoverVisible());
}

TEST_F(ValueEditorsTest, OpenEditorsFollowARemoteCueChange)
{
    MixerDetailView* column = columnOfType(QTXOstrellaOutTrack::ColorChanger);
    ASSERT_NE(column, nullptr);
    const TrackPtr track = column->representedItem();
    track->setRangeHi(200);
    post(NotificationName::MixEditTrackPower, column);
    ASSERT_NE(editors().keypad(), nullptr);
    // The level changes behind the open keypad and lies above the range's top of 200. After the
    // reload both the track and the keypad's label must read 200, not 240.
    track->setPower(240);
    remoteCueChanged();
    EXPECT_EQ(track->power(), 200.0f) << "clamped into the track's range";
    EXPECT_EQ(editors().keypad()->valueLabel()->text(), QStringLiteral("200"));

    post(NotificationName::OpenStartColorPicker, column);
    ASSERT_NE(editors().colorChooser(), nullptr);
    EXPECT_EQ(editors().keypad(), nullptr) << "one popover at a time";
    // The track gets pure blue without the chooser being told; the reload has to fetch it.
    track->setStartColor(Color{0.0f, 0.0f, 1.0f, 1.0f});
    remoteCueChanged();
    const FRGBColor shown = editors().colorChooser()->color();
    // The small tolerance leaves room for float rounding in the chooser.
    EXPECT_NEAR(shown.r, 0, 1e-5);
    EXPECT_NEAR(shown.g, 0, 1e-5);
    EXPECT_NEAR(shown.b, 1, 1e-5);
}

TEST_F(ValueEditorsTest, ColourChangesMarkTheCueDataDirtyOnceWhenThePopoverCloses)
{
    MixerDetailView* column = columnOfType(QTXOstrellaOutTrack::ColorChanger);
    ASSERT_NE(column, nullptr);
    const TrackPtr track = column->representedItem();
    PostRecorder dataDirty(NotificationName::MarkCueDataDirty);
    // Recording starts before the first opening, so the later count of two also shows that opening
    // and closing a chooser post no output change.
    PostRecorder outputs(NotificationName::OutputDataDidChange);

    post(NotificationName::OpenEndColorPicker, column);
    console.window().popovers().dismiss(false);
    EXPECT_TRUE(dataDirty.posts.empty()) << "closed without a change";

    post(NotificationName::OpenEndColorPicker, column);
    ColorChooser* chooser = editors().colorChooser();
    ASSERT_NE(chooser, nullptr);
    // Each pick reaches the track and the outputs at once, while the dirty mark waits for the
    // popover to close. Two picks therefore give two output posts but a single dirty post.
    editors().colorChosen({1, 0, 0, 1});
    editors().colorChosen({0, 1, 0, 1});
    EXPECT_EQ(track->endColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(outputs.posts.size(), 2u);
    EXPECT_TRUE(dataDirty.posts.empty());
    console.window().popovers().dismiss(false);
    EXPECT_EQ(dataDirty.posts.size(), 1u);
}

TEST_F(ValueEditorsTest, TheMixerKeypadFollowsTheColumnsFadersAndDoneClosesIt)
{
    MixerDetailView* column = columnOfType(QTXOstrellaOutTrack::XY8Bit);
    ASSERT_NE(column, nullptr);
    post(NotificationName::MixEditTrackXPower, column);
    TrackValueEnterView* keypad = editors().keypad();
    ASSERT_NE(keypad, nullptr);
    // The keypad's power type is 1 while it edits X and 2 while it edits Y.
    EXPECT_EQ(keypad->trackPowerType(), 1);
    // The keys share the keypad's height: the last row ends near the bottom, leaving no void.
    constexpr int kMostBottomMargin = 12;
    // The casts give the list one element type, whatever button classes the two accessors return.
    for (QWidget* lastRowKey :
        {static_cast<QWidget*>(keypad->keyButton(0)), static_cast<QWidget*>(keypad->upButton())}) {
        // QRect::bottom() is the last pixel row inside the rectangle, so a key flush with the
        // bottom edge gives a difference of 1, and the limit of 12 allows 11 empty pixels below
        // the key.
        EXPECT_LE(keypad->height() - lastRowKey->geometry().bottom(), kMostBottomMargin);
        EXPECT_LE(lastRowKey->geometry().bottom(), keypad->height());
    }
    // The value is set before the signal is sent, so that whoever handles the signal reads the new
    // level of 0.
    column->ySlider()->setValue(0);
    emit column->ySlider()->valueChanged();
    EXPECT_EQ(keypad->trackPowerType(), 2) << "moving Y makes the keypad edit Y";
    EXPECT_EQ(keypad->valueLabel()->text(), QStringLiteral("0"));

    // In the mixer, Done closes the popover too, unlike in the panel.
    keypad->doneButton()->trigger();
    EXPECT_FALSE(console.window().popovers().isPopoverVisible());
    EXPECT_EQ(editors().keypad(), nullptr);
}

// A mixer scrolled or reloaded while the keypad shows hands the keypad's column to another
// track: that track's fader moves no longer reach the keypad, which would write their level
// into its own track at the next key.
TEST_F(ValueEditorsTest, TheMixerKeypadIgnoresItsColumnOnceTheColumnShowsAnotherTrack)
{
    MixerDetailView* column = columnOfType(QTXOstrellaOutTrack::ColorChanger);
    ASSERT_NE(column, nullptr);
    const TrackPtr edited = column->representedItem();
    edited->setPower(40.0f);
    post(NotificationName::MixEditTrackPower, column);
    TrackValueEnterView* keypad = editors().keypad();
    ASSERT_NE(keypad, nullptr);
    // The label is kept as text, so the later check does not depend on how the keypad formats 40.
    const QString editedLevel = keypad->valueLabel()->text();

    auto other = std::make_shared<QTXOstrellaOutTrack>();
    other->setFixtureType(QTXOstrellaOutTrack::ColorChanger);
    other->setPower(200.0f);
    // The column now shows another track while the keypad stays open on the first one.
    column->setRepresentedItem(other);
    console.window().mixerView()->updateTrackInfoForTrack(other);
    column->colorSlider()->setValue(column->colorSlider()->maximumValue());
    emit column->colorSlider()->valueChanged();
    // Without this check the next one could pass merely because the fader had done nothing.
    ASSERT_EQ(*other->power(), 255.0f) << "the fader moves the track the column shows";
    EXPECT_EQ(keypad->valueLabel()->text(), editedLevel);

    emit keypad->upButton()->touchUpInside();
    // The step must start from 40. Had the keypad picked up the other track's 200 or 255, the
    // result could not lie between 40 and 50.
    EXPECT_GT(*edited->power(), 40.0f);
    EXPECT_LT(*edited->power(), 50.0f) << "one step up from its own level";
}

TEST_F(ValueEditorsTest, ThePanelsKeypadOpensFromItsValueBoxAndLockingClosesIt)
{
    const TrackPtr track = columnOfType(QTXOstrellaOutTrack::ColorChanger)->representedItem();
    const OutputItemViewSubControllerTestAccess panel = openPanel(track);
    TrackDetailView* view = panel.detailView();
    ASSERT_NE(view, nullptr);
    // QRectF keeps the half pixel that an integer centre would drop. Touch down and touch up use
    // the same point, which makes them a tap on the box.
    const QPointF box = QRectF(panel.powerLabel()->geometry()).center();
    view->touchesBegan({Touch::at(view, box)});
    view->touchesEnded({Touch::at(view, box)});
    ASSERT_NE(panel.keypad(), nullptr);
    EXPECT_TRUE(console.window().popovers().isPopoverVisible());

    // Full sets this track to 255, and the panel's own label follows while the keypad is still
    // open.
    panel.keypad()->trackValueFullAction();
    EXPECT_EQ(track->power(), 255.0f);
    EXPECT_EQ(panel.powerLabel()->text(), QStringLiteral("255"));

    // Done hides the keypad and leaves its popover.
    panel.keypad()->keypad()->doneButton()->trigger();
    EXPECT_TRUE(console.window().popovers().isPopoverVisible());

    // The popover that Done left open is closed by the lock, and the keypad is let go with it.
    panel.setIsLocked(true);
    EXPECT_FALSE(console.window().popovers().isPopoverVisible());
    EXPECT_EQ(panel.keypad(), nullptr);
    ASSERT_NE(panel.lockBadge(), nullptr);

    panel.editTrackPower(0);
    EXPECT_EQ(panel.keypad(), nullptr);
    ASSERT_FALSE(alerts.visibleAlerts().empty());
    // The recorder is made just before the tap, so it counts this answer alone. Accepting sends a
    // post; the panel's own lock is then cleared by hand below.
    PostRecorder unlocks(NotificationName::UnlockCurrentEditableCue);
    FakeAlertPresenter::tap(alerts.lastAlert(), 1);
    EXPECT_EQ(unlocks.posts.size(), 1u);
    panel.setIsLocked(false);
    EXPECT_EQ(panel.lockBadge(), nullptr);
}

TEST_F(ValueEditorsTest, ThePanelsBlackoutAndSoloButtons)
{
    const TrackPtr track = columnOfType(QTXOstrellaOutTrack::ColorChanger)->representedItem();
    const OutputItemViewSubControllerTestAccess panel = openPanel(track);
    // Solo and unsolo are recorded apart because the track's flag can drop without an unsolo being
    // posted, as the blackout step shows.
    PostRecorder solos(NotificationName::SoloTrack);
    PostRecorder unsolos(NotificationName::UnSoloTrack);

    panel.soloTrack();
    EXPECT_TRUE(track->isSolo());
    EXPECT_EQ(solos.posts.size(), 1u);
    // Blacking out a soloed track drops its solo alone: the other tracks stay dark.
    panel.blackoutTrack();
    EXPECT_TRUE(track->isBlackout());
    EXPECT_FALSE(track->isSolo());
    EXPECT_TRUE(panel.boButton()->isSelected());
    EXPECT_FALSE(panel.soButton()->isSelected());
    EXPECT_TRUE(unsolos.posts.empty());

    // Soloing a blacked-out track lights it again.
    panel.soloTrack();
    EXPECT_FALSE(track->isBlackout());
    EXPECT_TRUE(track->isSolo());
    // A second press on a soloed track turns solo off, and here the unsolo is posted. The count of
    // 1 also covers the steps before, which posted none.
    panel.soloTrack();
    EXPECT_FALSE(track->isSolo());
    EXPECT_EQ(unsolos.posts.size(), 1u);

    panel.setIsLocked(true);
    // The track is neither soloed nor blacked out at this point, so a flag that stays false shows
    // that the lock stopped the call before it reached the track.
    panel.blackoutTrack();
    EXPECT_FALSE(track->isBlackout()) << "a locked cue asks first";
    EXPECT_FALSE(alerts.visibleAlerts().empty());
}

TEST_F(ValueEditorsTest, ThePanelsColourChooserWritesTheTrackAndItsSwatches)
{
    const TrackPtr track = columnOfType(QTXOstrellaOutTrack::ColorChanger)->representedItem();
    const OutputItemViewSubControllerTestAccess panel = openPanel(track);
    PostRecorder cueDirty(NotificationName::MarkSelectedEditableCueDirty);
    panel.openStartColorPicker();
    ASSERT_NE(panel.colorChooser(), nullptr);
    EXPECT_TRUE(panel.topLeftMixerButton()->isHighlighted());
    // 0.5 and 0.25 are exact in binary floating point, so the colours can be compared for
    // equality.
    panel.colorChosen({0.5f, 0.25f, 0, 1});
    EXPECT_EQ(track->startColor(), (Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(panel.startColorSubView()->color(), (Color{0.5f, 0.25f, 0, 1}));
    // The panel marks the cue dirty at the pick, with the popover still open; the mixer's chooser
    // holds its dirty mark back until closing.
    EXPECT_EQ(cueDirty.posts.size(), 1u);
    console.window().popovers().dismiss(false);
    EXPECT_EQ(panel.colorChooser(), nullptr);
}
} // namespace
