/*
 * Plays an operator's patching session through the console's own panels and judges it by the
 * Art-Net frames that arrive on a UDP socket, not by the model alone. Each test adds tracks from
 * the Add menu, opens a track's detail by double-tapping its mixer column, edits the patch or
 * range there, and then polls the wire. The polling helpers also run the Qt event loop, so the
 * console goes on sending while the test waits. After the steps, the screens are compared with the
 * show, and the output timer is stopped last.
 */
#include "ArtNetTestPeer.h"
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "InstantAnimations.h"
#include "OutputItemViewSubControllerTestAccess.h"
#include "TestHome.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "patch/AddTrackModeViewController.h"
#include "patch/OffsetMultiplyViewController.h"
#include "patch/OutputChannelsLayoutTypeViewController.h"
#include "patch/PatchAssembly.h"
#include "patch/TrackDetailPresenter.h"
#include "patch/TrackInfoDetailView.h"
#include "patch/TrackPatchPresenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/PopoverController.h"
#include "platform/uikit/TableViewCell.h"
#include "platform/uikit/TextField.h"
#include "shell/AddMenuPresenter.h"
#include "shell/Console.h"
#include "shell/ControlsAddMenuTableView.h"
#include "shell/FolderJoins.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "shell/ToolbarMenus.h"
#include "show/KVDMXChannel.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "show/SettingsKeys.h"
#include "widgets/PopoverHost.h"
#include "widgets/QTXFader.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

// Patching end to end: an RGB fixture added from the Add menu of an empty show, replicated
// four times by Offset and Multiply, its level raised on the panel's fader; the replicas'
// colour channels leave as Art-Net on loopback (inside a network namespace of the test's own).
namespace {
using namespace ConsoleSteps;
// An ArtDmx packet carries 18 bytes of header before its channel data, so channel 1 is byte 18 and
// channel 100 is byte 117.
constexpr int kArtDmxDataOffset = 18;

// Reads frames until one holds exactly the wanted values, all within the same frame, or until the
// time is up. The values must be as many as the channels: vectors of different length never
// compare equal, and the wait would run its full time.
std::vector<int> waitForChannels(
    const UdpTestSocket& receiver, const std::vector<int>& channels, const std::vector<int>& values)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    // No channel byte can be -1, so the loop cannot end before a frame has been read, and a result
    // of -1 tells that none arrived.
    std::vector<int> last(channels.size(), -1);
    while (std::chrono::steady_clock::now() < end && last != values) {
        // The console runs in this same thread; without this call its timers and posted events
        // would stand still during the wait.
        QCoreApplication::processEvents();
        const auto frame = nextArtDmx(receiver, 20);
        // A frame must hold all 512 channels, 530 bytes in all, which keeps the index below in
        // bounds for channels 1 to 512. Shorter frames are passed over, so a test that waits here
        // also demands full-length frames.
        if (!frame || int(frame->size()) < kArtDmxDataOffset + 512)
            continue;
        for (size_t i = 0; i < channels.size(); ++i)
            last[i] = (*frame)[kArtDmxDataOffset + channels[i] - 1];
    }
    // After a timeout this is the last frame's content, so the caller's comparison fails with the
    // values really received.
    return last;
}

// The first value of the channel that meets the wish, or the last seen when none does in time.
int waitForChannel(const UdpTestSocket& receiver, int channel, const std::function<bool(int)>& wish)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    int last = -1;
    // The wish is asked only once a frame has been read, so it never sees the starting -1. A
    // timeout still returns a value, which is why callers check the result again.
    while (std::chrono::steady_clock::now() < end && !(last >= 0 && wish(last))) {
        QCoreApplication::processEvents();
        const auto frame = nextArtDmx(receiver, 20);
        if (frame && int(frame->size()) >= kArtDmxDataOffset + 512)
            last = (*frame)[kArtDmxDataOffset + channel - 1];
    }
    return last;
}

// Searches the whole tree below the parent, hidden buttons included, and returns the first whose
// title for the normal state is exactly this one, or null when there is none.
Button* buttonTitled(QWidget* parent, const QString& title)
{
    const auto buttons = parent->findChildren<Button*>();
    const auto found = std::find_if(buttons.begin(), buttons.end(),
        [&title](Button* button) { return button->titleForState(Button::Normal) == title; });
    return found != buttons.end() ? *found : nullptr;
}

// Starts from a show without tracks and with Art-Net already running, so the first track added is
// the only one and its output can be read at once.
class ConsolePatchTest : public ConsoleTest {
protected:
    ConsolePatchTest()
        : ConsoleTest({.project = {}, .artNetStarted = true})
    {
    }
};

TEST_F(ConsolePatchTest, AnRGBFixtureAddedAndReplicatedLeavesOnEveryReplica)
{
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);

    chooseAddMenuRow(console, ControlsAddMenuTableView::NewTrack, 1);
    AddMenuPresenter& add = *console.menus().addMenu.get();
    auto* chooser = dynamic_cast<AddTrackModeViewController*>(add.addMenuNavController()->topViewController());
    ASSERT_TRUE(chooser) << "Color Changer asks for the colour mode";
    tap(chooser->tableView()->cellForRow(0, 0));

    // Fatal checks guard the steps that follow: front() on an empty list would be undefined, and a
    // failed cast would leave a null track.
    ASSERT_EQ(controller.show().trackItems.size(), 1u);
    const auto track = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(controller.show().trackItems.front());
    ASSERT_TRUE(track);
    EXPECT_EQ(track->name(), QStringLiteral("Track 1"));
    EXPECT_EQ(track->channelEnd(), 3) << "auto-patched on 1 to 3";
    EXPECT_EQ(screensDisagree(controller, console), "");

    const auto& columns = window.mixerView()->detailViews();
    ASSERT_EQ(columns.size(), 1u);
    MixerDetailView* column = columns.front();
    doubleTap(column, column->postItView()->geometry().center());
    TrackDetailPresenter& detail = *console.patch().trackDetail.get();
    ASSERT_TRUE(detail.isShowing());
    EXPECT_EQ(screensDisagree(controller, console), "");

    // Four fixtures of three channels from channel 1 take 1-3, 4-6, 7-9 and 10-12, so the track
    // must end on channel 12.
    tap(buttonTitled(detail.trackInfoView()->channelsControlsView(), QStringLiteral("Offset")));
    OffsetMultiplyViewController* panel = detail.patch().offsetMultiplyViewController();
    ASSERT_TRUE(panel);
    typeInto(panel->startChannelField(), QStringLiteral("1"));
    typeInto(panel->numFixturesField(), QStringLiteral("4"));
    tap(panel->okButton());
    EXPECT_EQ(std::pair(track->channelStart(), track->channelEnd()), std::pair(std::optional(1), std::optional(12)));
    EXPECT_EQ(screensDisagree(controller, console), "");

    const OutputItemViewSubControllerTestAccess controls(*console.joins().trackDetailControls());
    dragFader(controls.slider() ? controls.slider() : controls.smSlider(), true);
    // Channels 1, 10 and 12 cover the first replica and both ends of the last one; channel 13 is
    // the first past the patch and must stay at 0.
    EXPECT_EQ(waitForChannels(receiver, {1, 10, 12, 13}, {255, 255, 255, 0}), (std::vector<int>{255, 255, 255, 0}));
    EXPECT_EQ(screensDisagree(controller, console), "");
    controller.stopOutputTimer();
}

// An empty group from the Add menu, a fine X/Y fixture added into it, its X range narrowed on
// the type panel with the number pad's Done key: the X position follows into the range on
// the wire.
TEST_F(ConsolePatchTest, AnXYRangeCommittedWithTheDoneKeyNarrowsTheOutput)
{
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);

    chooseAddMenuRow(console, ControlsAddMenuTableView::NewGroup, 0);
    ASSERT_EQ(controller.show().trackItems.size(), 1u);
    const auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(controller.show().trackItems.front());
    ASSERT_TRUE(group) << "Empty Group makes a group";
    EXPECT_EQ(screensDisagree(controller, console), "");

    chooseAddMenuRow(console, ControlsAddMenuTableView::NewTrack, 2);
    AddMenuPresenter& add = *console.menus().addMenu.get();
    auto* chooser = dynamic_cast<AddTrackModeViewController*>(add.addMenuNavController()->topViewController());
    ASSERT_TRUE(chooser) << "XY Control asks for the mode";
    tap(chooser->tableView()->cellForRow(0, 1));
    // The track is looked for inside the group, not in the show's own list, which still holds the
    // group as its single item.
    ASSERT_EQ(group->tracks()->size(), 1u) << "the new track goes into the open group";
    const TrackPtr track = group->tracks()->front();
    EXPECT_EQ(track->fixtureType(), 5);
    // The level is set on the track itself and not through a control, so the test marks the output
    // as changed by hand.
    track->setXroughPower(50.0f);
    controller.engine().state().outputChanged = true;
    // Half of 255 is about 127; the band from 120 to 135 leaves room for rounding.
    const int centred = waitForChannel(receiver, 1, [](int value) { return value >= 120 && value <= 135; });
    EXPECT_GE(centred, 120) << "X at half way";
    EXPECT_EQ(screensDisagree(controller, console), "");

    const auto& columns = window.mixerView()->detailViews();
    ASSERT_FALSE(columns.empty());
    MixerDetailView* column = columns.back();
    doubleTap(column, column->postItView()->geometry().center());
    TrackDetailPresenter& detail = *console.patch().trackDetail.get();
    ASSERT_TRUE(detail.isShowing());
    EXPECT_EQ(screensDisagree(controller, console), "");
    tap(buttonTitled(detail.trackInfoView()->view(), QStringLiteral("Type")));
    // The panel is reached through what the window shows: the popover, the navigation controller
    // inside it, then the screen on top of that.
    PopoverController* popover = window.popovers().dismissablePopUp();
    ASSERT_TRUE(popover);
    auto* navigation = dynamic_cast<NavigationController*>(popover->contentViewController());
    ASSERT_TRUE(navigation);
    auto* panel = dynamic_cast<OutputChannelsLayoutTypeViewController*>(navigation->topViewController());
    ASSERT_TRUE(panel) << "the type button opens the type panel";

    // The field counts in 16-bit steps while the track keeps percent: 13107 / 65535 = 0.2, so the
    // range must end at 20.
    TextField* xHigh = panel->xyRangeTextField(TrackTypeOptions::XHi);
    ASSERT_TRUE(xHigh);
    EXPECT_EQ(xHigh->text(), QStringLiteral("65535"));
    // The Done key is checked three times: hidden before typing, visible while the field is
    // edited, hidden again once tapped.
    EXPECT_FALSE(panel->numPadDoneButton()->isVisible());
    scrollToCellOf(panel->tableView(), 1, xHigh);
    typeInto(xHigh, QStringLiteral("13107"));
    ASSERT_TRUE(panel->numPadDoneButton()->isVisible()) << "the Done key shows while the field is typed";
    tap(panel->numPadDoneButton());
    // An unset value reads as -1 here and fails the comparison. X stood at 50, above the new upper
    // end, so it must have been pulled down to 20.
    EXPECT_FLOAT_EQ(track->xRangeHi().value_or(-1.0f), 20.0f);
    EXPECT_FLOAT_EQ(track->xroughPower().value_or(-1.0f), 20.0f);
    EXPECT_FALSE(panel->numPadDoneButton()->isVisible());
    // 20 percent of 255 is 51. The band from 45 to 56 excludes the earlier 127, so a frame still
    // queued from before the change cannot end the wait.
    const int narrowed = waitForChannel(receiver, 1, [](int value) { return value >= 45 && value <= 56; });
    EXPECT_TRUE(narrowed >= 45 && narrowed <= 56) << narrowed;
    EXPECT_EQ(screensDisagree(controller, console), "");
    controller.stopOutputTimer();
}

// With Output Full Universe off, a dimmer moved from channel 100 down to channel 1 by Offset and
// Multiply goes dark on channel 100: the node keeps sending every channel of the universe.
TEST_F(ConsolePatchTest, ADimmerMovedDownTheUniverseLeavesItsOldChannelDark)
{
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);
    // Switched off before the dimmer is added, so both waits below read frames sent under this
    // setting.
    UserDefaults::standard().setBool(SettingsKey::SendFullUniverse, false);

    chooseAddMenuRow(console, ControlsAddMenuTableView::NewTrack, 0);
    const auto track = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(controller.show().trackItems.front());
    ASSERT_TRUE(track);
    MixerDetailView* column = window.mixerView()->detailViews().front();
    doubleTap(column, column->postItView()->geometry().center());
    TrackDetailPresenter& detail = *console.patch().trackDetail.get();
    ASSERT_TRUE(detail.isShowing());

    // Opens the panel afresh for each move and asks for one fixture, so nothing is replicated and
    // only the start channel changes. A failed ASSERT leaves just this lambda, not the test; the
    // callers therefore check the start channel after each move.
    const auto moveTo = [&](const QString& start) {
        tap(buttonTitled(detail.trackInfoView()->channelsControlsView(), QStringLiteral("Offset")));
        OffsetMultiplyViewController* panel = detail.patch().offsetMultiplyViewController();
        ASSERT_TRUE(panel);
        typeInto(panel->startChannelField(), start);
        typeInto(panel->numFixturesField(), QStringLiteral("1"));
        tap(panel->okButton());
    };
    moveTo(QStringLiteral("100"));
    ASSERT_EQ(track->channelStart(), 100);
    const OutputItemViewSubControllerTestAccess controls(*console.joins().trackDetailControls());
    dragFader(controls.slider() ? controls.slider() : controls.smSlider(), true);
    // Seeing 255 on channel 100 first makes the later 0 a real change and not a channel that was
    // never lit.
    ASSERT_EQ(waitForChannels(receiver, {1, 100}, {0, 255}), (std::vector<int>{0, 255}));

    moveTo(QStringLiteral("1"));
    ASSERT_EQ(track->channelStart(), 1);
    // Both values must come in one frame: the dimmer at full on channel 1 and channel 100 back at
    // 0. Older frames still waiting in the socket read 0 and 255 and are passed over.
    EXPECT_EQ(waitForChannels(receiver, {1, 100}, {255, 0}), (std::vector<int>{255, 0}));
    EXPECT_EQ(screensDisagree(controller, console), "");
    controller.stopOutputTimer();
}
} // namespace
