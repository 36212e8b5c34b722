/*
 * Opens a popover or an edit menu, taps a live control outside it and proves that the tap did
 * nothing but close it. Each case opens its menu, names the control to tap, and tells whether the
 * menu is open and whether the control has acted; the one test runs them all. Evidence comes from
 * three sides: the control's own state, the bytes of a saved project, and the channel data
 * received over Art-Net. The wire must have settled before the first tap, or a change still under
 * way would be blamed on it.
 */
#include "ArtNetTestPeer.h"
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "InstantAnimations.h"
#include "StackSteps.h"
#include "WindowPointer.h"
#include "artnet/ArtNetPacket.h"
#include "core/ProjectStore.h"
#include "cues/CueAssembly.h"
#include "cues/CueSceneDetailView.h"
#include "cues/MasterPlayViewController.h"
#include "cues/MultiStackPlayViewController.h"
#include "cues/StackCueDetailViewController.h"
#include "cues/StackCuesPasteableTableView.h"
#include "cues/StackEditMenu.h"
#include "cues/StackPlayViewController.h"
#include "cues/StackTableView.h"
#include "cues/StackTableViewCell.h"
#include "cues/StacksActionViewController.h"
#include "mixer/FocusControlPresenter.h"
#include "mixer/MixerAssembly.h"
#include "patch/OutputChannelsTypeViewController.h"
#include "patch/PatchAssembly.h"
#include "patch/ResizeableGridView.h"
#include "patch/TrackChannelsViewController.h"
#include "patch/TrackDetailPresenter.h"
#include "patch/TrackPatchPresenter.h"
#include "platform/uikit/EditMenuView.h"
#include "platform/uikit/ManualScreenTime.h"
#include "shell/Console.h"
#include "shell/MasterControlViewController.h"
#include "show/QTXOstrellaOutTrack.h"
#include "widgets/CueActivateButton.h"
#include "widgets/CueNameButton.h"

#include <QCoreApplication>
#include <QFile>

#include <chrono>
#include <gtest/gtest.h>

// A tap outside a popover or an edit menu only closes it, whatever lies under it: the show and
// the frame on the wire (Art-Net inside a network namespace of the test's own) stay as they were, and only
// a second tap acts.
namespace {
using namespace ConsoleSteps;
using Frame = std::vector<uint8_t>;
// Channel data starts behind the 18-byte ArtDmx header, so channel 1 is element 0 of a Frame.
// Leaving the header out matters, since its sequence number can differ between packets that carry
// the same levels.
constexpr int kArtDmxDataOffset = 18;
// Counts repeats, not frames: the first frame of a run sets the count to 0, so ten repeats mean
// eleven equal frames in a row.
constexpr int kSameFrames = 10;
// Frames read after the closing tap: well over the time a fade or a blackout takes to show.
constexpr int kFramesAfterTap = 20;

// Needed ahead of its definition because Case takes the fixture in its function pointers, while
// the fixture derives from a template over Case.
class ConsoleOutsideTapTest;

// What the tap lands on, in the widget's coordinates (its centre when null).
struct Target {
    // Null when the control was not found; the test asserts on it before tapping.
    QWidget* widget = nullptr;
    QPoint at;
};

// Plain function pointers, so the lambdas in the table can capture nothing. What open has to hand
// on to acted travels in the fixture's recalled and track members.
struct Case {
    const char* name;
    // Opens the popover or menu and answers what the tap outside it lands on.
    Target (*open)(ConsoleOutsideTapTest&);
    bool (*isOpen)(ConsoleOutsideTapTest&);
    // Whether the control under the tap has acted.
    bool (*acted)(ConsoleOutsideTapTest&);
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// The cue pages shown, and every frame sent, changed or not.
class ConsoleOutsideTapTest : public ::testing::TestWithParam<Case>, public ConsoleLaunch {
public:
    // Power saving is switched off because the test compares runs of unchanged frames and needs
    // them to keep coming while nothing happens.
    ConsoleOutsideTapTest()
        : ConsoleLaunch({.project = ExampleProject::ColourAndMovers,
            .settings = {kCuePagesShown, {SettingsKey::PowerSavingEnabled, false}}})
    {
    }
    // The receiver is a member and so is already bound when Art-Net starts here.
    void SetUp() override { startArtNet(controller); }
    void TearDown() override { controller.stopOutputTimer(); }

    // The channel data of every ArtDmx until one has stayed the same for a run of frames. The
    // frames that waited in the socket are old (the ones sent before the show's first frame, on
    // a busy machine more than a run of them) and are dropped first.
    Frame settledFrame()
    {
        // A zero timeout returns at once when nothing waits, which ends the loop with the socket
        // empty.
        while (receiver.receive(0)) {}
        Frame last;
        int same = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
        // Frames A, A, B, B give counts 0, 1, 0, 1: any change starts the run over. If the
        // patience runs out first, the last frame read is returned although it has not settled.
        while (same < kSameFrames && std::chrono::steady_clock::now() < end) {
            const Frame frame = nextFrame();
            same = frame == last ? same + 1 : 0;
            last = frame;
        }
        return last;
    }
    // Empty when none comes.
    Frame nextFrame()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
        while (std::chrono::steady_clock::now() < end) {
            // The console sends from this same thread, so its events must be run between reads or
            // no new frame would leave.
            QCoreApplication::processEvents();
            const auto packet = nextArtDmx(receiver, 20);
            // A packet of 18 bytes or fewer has no channel data and is passed over while the wait
            // goes on.
            if (packet && int(packet->size()) > kArtDmxDataOffset)
                return Frame(packet->begin() + kArtDmxDataOffset, packet->end());
        }
        return {};
    }
    // The show as a project file would hold it.
    QByteArray showBytes()
    {
        // Both calls in a test use this one path, so a difference in the bytes comes from the show
        // and not from the file's name.
        const QString path = FirstRunInstaller::projectsFolder() + QStringLiteral("/Outside Tap.ostrella");
        EXPECT_TRUE(controller.projects().saveItemsToFile(path));
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // Searches the flattened list, so tracks inside groups are found too; the first match wins,
    // and null means there is none.
    TrackPtr trackNamed(const QString& name)
    {
        for (const TrackPtr& track : controller.show().flattenedTracks()) {
            if (track->name() == name)
                return track;
        }
        return nullptr;
    }
    CuePtr cueNamed(const QString& name)
    {
        for (const CuePtr& cue : controller.show().cueScenes) {
            if (cue->name() == name)
                return cue;
        }
        return nullptr;
    }
    // A cue without a pad on the grid gives null, which ends up as a null target that the test
    // catches.
    CueActivateButton* padOf(const QString& cueName)
    {
        CueSceneDetailView* pad = window.cuePagesGrid()->detailViewForItem(cueNamed(cueName));
        return pad ? pad->touchPad() : nullptr;
    }
    MasterPlayViewController& stackScreen()
    {
        // Switches the master area to the stack; cases do this before they ask for its rows or its
        // play button.
        tapSegment(window.masterToolbar()->masterSegmentedControl(), 1);
        return *console.cues().stackPlay.get();
    }
    // The pointer held down on the widget at screen time that stands still, long enough for a
    // hold, and lifted.
    static void hold(QWidget* widget, QPoint at, double seconds)
    {
        // Screen time is moved by hand between press and release, so a one-second hold costs no
        // real second. The object outlives the event processing below, which therefore still runs
        // on the manual clock.
        ManualScreenTime time;
        WindowPointer::press(*widget, at);
        time.advance(seconds);
        WindowPointer::release(*widget, at);
        QCoreApplication::processEvents();
    }
    // Static, so that it converts to the plain function pointer in Case.
    static bool popoverShown(ConsoleOutsideTapTest&) { return PopoverController::visiblePopover() != nullptr; }
    // Null when the row has no cell of this type.
    StackTableViewCell* itemRow(int row)
    {
        return dynamic_cast<StackTableViewCell*>(
            console.cues().stackPlay->playViewController().tableView()->cellForRow(row));
    }

    UdpTestSocket receiver{"0.0.0.0", ArtNet::kUdpPort};
    // Set by a case's open function and read by its acted function, as is the track below.
    CuePtr recalled;
    TrackPtr track;
};

// Each case picks a control whose effect can be read back from the show, the engine or the screen,
// and which has not acted yet when the menu opens.
const Case kCases[] = {
    {"MainMenuOverBlackout",
        [](ConsoleOutsideTapTest& t) {
            tap(t.window.masterToolbar()->masterButton());
            return Target{t.window.masterToolbar()->blackoutButton(), {}};
        },
        ConsoleOutsideTapTest::popoverShown,
        [](ConsoleOutsideTapTest& t) { return t.window.masterToolbar()->showsBlackout(); }},
    {"CueDetailOverAnotherPad",
        [](ConsoleOutsideTapTest& t) {
            openCueDetail(t.console, t.cueNamed(QStringLiteral("Red Wash")));
            t.recalled = t.cueNamed(QStringLiteral("Spots Crossed"));
            return Target{t.padOf(QStringLiteral("Spots Crossed")), {}};
        },
        ConsoleOutsideTapTest::popoverShown, [](ConsoleOutsideTapTest& t) { return t.recalled->isActive(); }},
    {"FocusPadOverAnotherColumnsFader",
        [](ConsoleOutsideTapTest& t) {
            tap(columnNamed(t.window.mixerView(), QStringLiteral("Spot 16-bit"))->topMixerButton());
            // EXPECT and not ASSERT, because a fatal assertion needs a function returning void and
            // this one returns the Target.
            EXPECT_NE(t.console.mixer().focusControl->focusView(), nullptr);
            // The column's fader has to start at zero, since any other power counts as having
            // acted.
            t.track = t.trackNamed(QStringLiteral("Stage Dimmer"));
            return Target{columnNamed(t.window.mixerView(), QStringLiteral("Stage Dimmer"))->slider(), {}};
        },
        ConsoleOutsideTapTest::popoverShown, [](ConsoleOutsideTapTest& t) { return t.track->power() != 0.0f; }},
    {"ChannelTypePickerOverAFreeGridBox",
        [](ConsoleOutsideTapTest& t) {
            MixerDetailView* column = columnNamed(t.window.mixerView(), QStringLiteral("Stage Dimmer"));
            doubleTap(column, column->postItView()->geometry().center());
            t.track = column->representedItem();
            ResizeableGridView* grid = t.console.patch().trackDetail->channelsViewController()->gridView();
            // Falls back to the box of channel 1 when the track has no start channel.
            const QPoint firstBox = grid->gridGeometry().boxForChannel(t.track->channelStart().value_or(1)).center();
            // A tenth of a second beyond the grid's own threshold, so the hold still counts if
            // that constant changes.
            t.hold(grid, firstBox, ChannelGridView::kLongPressThreshold + 0.1);
            EXPECT_NE(t.console.patch().trackDetail->patch().channelsTypeViewController(), nullptr);
            // A tap that reached the grid here would make 97 the track's last channel, which is
            // what acted looks for.
            return Target{grid, grid->gridGeometry().boxForChannel(97).center()};
        },
        ConsoleOutsideTapTest::popoverShown, [](ConsoleOutsideTapTest& t) { return t.track->channelEnd() == 97; }},
    {"StackItemDetailOverAnotherRow",
        [](ConsoleOutsideTapTest& t) {
            t.stackScreen();
            tap(t.itemRow(0)->editButton());
            EXPECT_NE(StackSteps::shownPopover<StackCueDetailViewController>(), nullptr);
            // Aims 60 pixels left of the row's centre. Selecting row 1 is the sign that the tap
            // got through, so another row must be selected at the start.
            return Target{t.itemRow(1), t.itemRow(1)->rect().center() - QPoint(60, 0)};
        },
        ConsoleOutsideTapTest::popoverShown,
        [](ConsoleOutsideTapTest& t) { return t.controller.engine().state().selectedCueIndex == 1; }},
    {"StackActionsOverPlay",
        [](ConsoleOutsideTapTest& t) {
            MasterPlayViewController& screen = t.stackScreen();
            tap(screen.controls().actionButton);
            EXPECT_NE(StackSteps::shownPopover<StacksActionViewController>(), nullptr);
            return Target{screen.controls().playButton, {}};
        },
        ConsoleOutsideTapTest::popoverShown,
        [](ConsoleOutsideTapTest& t) { return t.console.cues().stackPlay->isPlaying(); }},
    {"EditMenuOverAnotherPad",
        [](ConsoleOutsideTapTest& t) {
            CueSceneDetailView* pad
                = t.window.cuePagesGrid()->detailViewForItem(t.cueNamed(QStringLiteral("Red Wash")));
            // Holding the pad's name for a second brings up the edit menu, which is no popover;
            // that is why this case asks the window's menu view whether it is open.
            t.hold(pad, pad->nameButton()->geometry().center(), 1.0);
            t.recalled = t.cueNamed(QStringLiteral("Spots Crossed"));
            return Target{t.padOf(QStringLiteral("Spots Crossed")), {}};
        },
        [](ConsoleOutsideTapTest& t) { return t.window.editMenuView()->isMenuVisible(); },
        [](ConsoleOutsideTapTest& t) { return t.recalled->isActive(); }},
    {"StackEditMenuOverPlay",
        [](ConsoleOutsideTapTest& t) {
            MasterPlayViewController& screen = t.stackScreen();
            StackTableViewCell* first = t.itemRow(0);
            t.hold(first, QPoint(20, first->height() / 2), 1.0);
            return Target{screen.controls().playButton, {}};
        },
        [](ConsoleOutsideTapTest& t) {
            // The stack's list has an edit menu of its own, apart from the window's, and it is
            // reached through the multi-stack screen.
            return (&t.console.cues().stackPlay->multiPlayViewController())
                ->stackDetailViewController()
                .editMenu()
                ->isMenuVisible();
        },
        [](ConsoleOutsideTapTest& t) { return t.console.cues().stackPlay->isPlaying(); }},
};

TEST_P(ConsoleOutsideTapTest, ATapOutsideOnlyClosesItAndTheNextTapActs)
{
    const Target target = GetParam().open(*this);
    // Catches fatal failures from helpers called inside open, which would otherwise return here
    // and let the test run on.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(GetParam().isOpen(*this));
    ASSERT_NE(target.widget, nullptr);
    // Without this a control that was already on would make the final check pass without the
    // second tap doing anything.
    ASSERT_FALSE(GetParam().acted(*this));
    // Taken with the menu already open, so nothing that opening it changed is put down to the
    // closing tap.
    const Frame before = settledFrame();
    const QByteArray show = showBytes();

    tap(target.widget, target.at);
    EXPECT_FALSE(GetParam().isOpen(*this));
    EXPECT_FALSE(GetParam().acted(*this));
    // An effect may reach the wire late, as a fade does, so one equal frame proves little. A
    // missing frame fails too, because nextFrame then returns an empty one.
    for (int frame = 0; frame < kFramesAfterTap; ++frame)
        ASSERT_EQ(nextFrame(), before) << "frame " << frame << " after the closing tap";
    EXPECT_EQ(showBytes(), show);
    EXPECT_EQ(screensDisagree(controller, console), "");

    // The same point again, now with nothing in front: it shows that the control does respond
    // there, so the first tap was really held back.
    tap(target.widget, target.at);
    EXPECT_TRUE(GetParam().acted(*this)) << "the second tap acts";
    EXPECT_EQ(screensDisagree(controller, console), "");
}

// Case names end the test names, as in ".../MainMenuOverBlackout", so they must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(PopoversAndMenus, ConsoleOutsideTapTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
