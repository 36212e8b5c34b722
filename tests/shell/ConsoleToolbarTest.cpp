/*
 * Checks the console's toolbar against a launched console in two ways: by the Art-Net frames that
 * leave it and by the geometry of the widgets in its window. The blackout test lights the output
 * tracks, keeps a whole frame as its reference and compares later frames with it after each click.
 * The size test puts the window through several sizes and, at each, steps the toolbar through its
 * item sets, measuring the layout in every one. Both depend on order: a frame or an item set
 * reached in one step is the starting point of the next.
 */
#include "ArtNetTestPeer.h"
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "InstantAnimations.h"
#include "TestHome.h"
#include "WaitUntil.h"
#include "WindowPointer.h"
#include "artnet/ArtNetPacket.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/ManualScreenTime.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "shell/TabBarStatusView.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SettingsKeys.h"
#include "widgets/CustomBackButton.h"
#include "widgets/InterfaceOrientation.h"

#include <QCoreApplication>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

// The toolbar's blackout end to end: the example project's levels on the wire, the "BO"
// button clicked with the pointer, every channel at zero in the Art-Net frames on loopback
// (inside a network namespace of the test's own), and clicked again, the levels back.
namespace {
// Levels follow the packet's 18 header bytes, so byte 18 of a frame is channel 1 and becomes index
// 0 of the levels.
constexpr int kArtDmxDataOffset = 18;

// Runs the main loop until an ArtDmx frame satisfies `wanted`; the last frame's levels.
std::vector<uint8_t> waitForLevels(
    const UdpTestSocket& receiver, const std::function<bool(const std::vector<uint8_t>&)>& wanted)
{
    // The steady clock keeps the deadline in place if the system time is changed during the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    std::vector<uint8_t> last;
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        const auto frame = nextArtDmx(receiver, 20);
        // A frame of 18 bytes or fewer carries no levels; skipping it leaves `last` as the
        // previous frame set it.
        if (!frame || int(frame->size()) <= kArtDmxDataOffset)
            continue;
        last.assign(frame->begin() + kArtDmxDataOffset, frame->end());
        if (wanted(last))
            break;
    }
    // After a timeout this is the last frame that did not match, or empty if none came, so the
    // caller has to check the result itself.
    return last;
}

bool allZero(const std::vector<uint8_t>& levels)
{
    return std::all_of(levels.begin(), levels.end(), [](uint8_t level) { return level == 0; });
}

class ConsoleToolbarTest : public ConsoleTest {};

TEST_F(ConsoleToolbarTest, BlackoutFromTheToolbarZeroesTheFrameOnTheWireAndOffRestoresIt)
{
    // Bound before the output starts, so that the first frames already find a listener.
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);
    const TrackItemList& tracks = controller.show().trackItems;
    ASSERT_FALSE(tracks.empty());
    // The cast gives null for items that are not output tracks, and those keep their level.
    for (const TrackItem& item : tracks) {
        if (const TrackPtr track = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(item))
            track->setPower(180.0f);
    }
    startArtNet(controller);
    NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange);
    // Frames sent before the new level took effect are read and passed over until channel 1
    // carries 180. The whole frame is kept, as the last step compares all its channels.
    const std::vector<uint8_t> lit
        = waitForLevels(receiver, [](const auto& levels) { return !levels.empty() && levels[0] == 180; });
    ASSERT_FALSE(lit.empty());
    EXPECT_EQ(lit[0], 180) << "the rig's first dimmer is up before the blackout";

    Button* blackout = window.masterToolbar()->blackoutButton();
    WindowPointer::clickOn(*blackout);
    EXPECT_TRUE(allZero(waitForLevels(receiver, allZero))) << "blackout sends zeros";
    EXPECT_EQ(ConsoleSteps::screensDisagree(controller, console), "");

    WindowPointer::clickOn(*blackout);
    // Once the wait above has read as far as a zero frame, the lit frames from before the blackout
    // are used up, so a match here was sent after the second click.
    EXPECT_EQ(waitForLevels(receiver, [&lit](const auto& levels) { return levels == lit; }), lit)
        << "off restores the frame";
    EXPECT_EQ(ConsoleSteps::screensDisagree(controller, console), "");
    controller.stopOutputTimer();
}

// The master button, the status light, the output-mode switch (or the track title shown in its
// place) and the shown items.
std::vector<QWidget*> toolbarControls(MasterToolbar* bar)
{
    const bool trackDetail = bar->shownItemSet() == MasterToolbar::ItemSet::TrackDetail;
    // The two branches have different pointer types; the cast gives the conditional a common one.
    std::vector<QWidget*> controls{bar->masterButton(), bar->statusButton(),
        trackDetail ? static_cast<QWidget*>(bar->trackTitleButton()) : bar->masterSegmentedControl()};
    for (BarButtonItem* item : bar->items()) {
        // Items without a view, or with a hidden one, take no room and are left out of the
        // measuring.
        QWidget* view = bar->viewForItem(item);
        if (view && view->isVisible())
            controls.push_back(view);
    }
    return controls;
}

// Window coordinates make rectangles of widgets with different parents comparable.
QRect inWindow(const QWidget* widget)
{
    return {widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()};
}

// Every control whole in the window, apart from the others and the one the pointer finds at its
// centre.
void expectWholeAndApart(MasterToolbar* bar)
{
    const std::vector<QWidget*> controls = toolbarControls(bar);
    for (size_t i = 0; i < controls.size(); ++i) {
        const char* name = controls[i]->metaObject()->className();
        EXPECT_TRUE(bar->window()->rect().contains(inWindow(controls[i]))) << name << " leaves the window";
        // Starting at i + 1 compares each pair once. Edges that only touch do not intersect: a
        // control 40 wide at x 0 ends at 39, and its neighbour may start at 40.
        for (size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(inWindow(controls[i]).intersects(inWindow(controls[j])))
                << name << " overlaps " << controls[j]->metaObject()->className();
        }
        ASSERT_NO_FATAL_FAILURE(ConsoleSteps::expectUncovered(controls[i], controls[i]->rect().center()));
    }
}

TEST_F(ConsoleToolbarTest, TheWindowStopsWhereEveryToolbarControlIsWholeApartAndUnderThePointer)
{
    View* top = window.window();
    MasterToolbar* bar = window.masterToolbar();

    // Far too narrow, once lower than wide and once taller (portrait), asked of the window and
    // made so by a window system that holds no window to its minimum size (a bare X server).
    const struct {
        QSize asked;
        bool byWindowSystem;
    } cases[] = {{QSize(320, 240), false}, {QSize(320, 1000), false}, {QSize(500, 768), true}};
    for (const auto& [asked, byWindowSystem] : cases) {
        SCOPED_TRACE(testing::Message() << asked.width() << " x " << asked.height()
                                        << (byWindowSystem ? " by the window system" : ""));
        // The first way resizes the native window beneath the widget, the second goes through
        // QWidget, which applies the minimum size itself.
        if (byWindowSystem)
            top->windowHandle()->resize(asked);
        else
            top->resize(asked);
        // Each dimension is raised to the minimum separately. Were the minimum 900 x 600, 320 x
        // 1000 would be kept as 900 x 1000, still portrait.
        const QSize kept = asked.expandedTo(top->minimumSize());
        ASSERT_TRUE(waitUntil([&] { return top->size() == kept; }))
            << "the window keeps its minimum width: " << top->width() << " x " << top->height();
        // Compared with the size kept, not the one asked: 500 x 768 is portrait as asked, but a
        // large enough minimum width makes it landscape.
        EXPECT_EQ(isPortrait(StatusBar::orientation()), top->height() > top->width());
        ASSERT_NO_FATAL_FAILURE(expectWholeAndApart(bar));

        // Taken after the resize, which may move the columns, and held as a window point so that
        // both clicks land on the same spot.
        const QPoint note = WindowPointer::centreInWindow(*window.mixerView()->detailViews().front()->postItView());
        {
            // Time stands still only inside this block, which keeps the two clicks a double click
            // however slow the first is.
            const ManualScreenTime stillTime;
            WindowPointer::click(*top, note);
            WindowPointer::click(*top, note);
        }
        ASSERT_EQ(bar->shownItemSet(), MasterToolbar::ItemSet::TrackDetail) << "the double click opened the track";
        ASSERT_NO_FATAL_FAILURE(expectWholeAndApart(bar));
        WindowPointer::clickOn(*bar->trackDetailBackButton());
        // The edit button tapped next belongs to the Master set, so the return from the track has
        // to be complete first.
        ASSERT_TRUE(waitUntil([&] { return bar->shownItemSet() == MasterToolbar::ItemSet::Master; }));

        ConsoleSteps::tapItem(bar, bar->editButton());
        ASSERT_EQ(bar->shownItemSet(), MasterToolbar::ItemSet::Edit);
        ASSERT_NO_FATAL_FAILURE(expectWholeAndApart(bar));
        ConsoleSteps::tapItem(bar, bar->doneButton());

        ConsoleSteps::tapSegment(bar->masterSegmentedControl(), 1);
        ASSERT_EQ(bar->shownItemSet(), MasterToolbar::ItemSet::Stack);
        ASSERT_NO_FATAL_FAILURE(expectWholeAndApart(bar));
        // Back to the mixer side, because the next size begins with a double click on a mixer
        // column.
        ConsoleSteps::tapSegment(bar->masterSegmentedControl(), 0);
        ASSERT_EQ(bar->shownItemSet(), MasterToolbar::ItemSet::Master);
    }
    EXPECT_EQ(ConsoleSteps::screensDisagree(controller, console), "");
    controller.stopOutputTimer();
}
} // namespace
