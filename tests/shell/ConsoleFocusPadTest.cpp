#include "ArtNetTestPeer.h"
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "InstantAnimations.h"
#include "OutputItemViewSubControllerTestAccess.h"
#include "TestHome.h"
#include "artnet/ArtNetPacket.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "cues/CueSceneDetailView.h"
#include "mixer/FocusControlPresenter.h"
#include "mixer/FocusControlView.h"
#include "mixer/FocusGridView.h"
#include "mixer/MixerAssembly.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/PopoverController.h"
#include "shell/Console.h"
#include "shell/CuePagesGrid.h"
#include "shell/FolderJoins.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SettingsKeys.h"
#include "widgets/CueActivateButton.h"
#include "widgets/CustomBackButton.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <iterator>

// The focus pad end to end: opened from a 16-bit mover's column in the real window, dragged
// across with the pointer, its pan position read back as coarse and fine bytes of the Art-Net
// frames on loopback (inside a network namespace of the test's own).
namespace {
using namespace ConsoleSteps;
constexpr int kArtDmxDataOffset = 18;
// The example mover: X coarse on 30, X fine on 31.
constexpr int kPanCoarseChannel = 30;
constexpr int kDragSteps = 8;

// The 16-bit pan value of the first frame that shows the track's present X, or -1.
int waitForPan(const UdpTestSocket& receiver, int expected)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    int last = -1;
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        const auto frame = nextArtDmx(receiver, 20);
        if (!frame || int(frame->size()) < kArtDmxDataOffset + kPanCoarseChannel + 1)
            continue;
        last = (*frame)[kArtDmxDataOffset + kPanCoarseChannel - 1] * 256
            + (*frame)[kArtDmxDataOffset + kPanCoarseChannel];
        if (std::abs(last - expected) <= 256)
            break;
    }
    return last;
}

// A pointer press on the button where it shows in the window: it must lie whole inside the pad,
// and what the window has under the pointer there is what the press reaches.
void pressInside(FocusControlView* pad, Button* button)
{
    ASSERT_TRUE(pad->rect().contains(button->geometry())) << "shown whole in the pad";
    QWidget* window = pad->window();
    const QPoint at = button->mapTo(window, button->rect().center());
    QWidget* hit = window->childAt(at);
    ASSERT_TRUE(hit == button || button->isAncestorOf(hit));
    tap(window, at);
}

// The example show launched in the real window, Art-Net on loopback heard by the test.
class ConsoleFocusPadTest : public ConsoleTest {
protected:
    explicit ConsoleFocusPadTest(std::vector<ConsoleSetting> settings = {})
        : ConsoleTest({.project = ExampleProject::ColourAndMovers, .settings = std::move(settings)})
    {
    }
    void SetUp() override
    {
        mover = columnNamed(window.mixerView(), QStringLiteral("Spot 16-bit"));
        ASSERT_NE(mover, nullptr);
        track = mover->representedItem();
        startArtNet(controller);
    }
    void TearDown() override { controller.stopOutputTimer(); }

    UdpTestSocket receiver{"0.0.0.0", ArtNet::kUdpPort};
    MixerDetailView* mover = nullptr;
    TrackPtr track;
};

TEST_F(ConsoleFocusPadTest, DraggingAcrossThePadSweepsPanOnTheWire)
{
    tap(mover->topMixerButton());
    FocusControlView* pad = console.mixer().focusControl->focusView();
    ASSERT_NE(pad, nullptr) << "the column's X/Y button opens the pad";
    ASSERT_TRUE(pad->isVisible());
    EXPECT_EQ(screensDisagree(controller, console), "");

    FocusGridView* grid = pad->gridView();
    const int y = grid->height() / 2;
    WindowPointer::press(*grid, QPoint(0, y));
    EXPECT_EQ(track->xroughPower(), 0.0f);
    int previous = waitForPan(receiver, 0);
    EXPECT_LT(previous, 256);
    for (int step = 1; step <= kDragSteps; ++step) {
        WindowPointer::moveTo(*grid, QPoint(grid->width() * step / kDragSteps, y));
        const float x = *track->xroughPower();
        const int pan = waitForPan(receiver, int(x / 100.0f * 65535));
        EXPECT_GT(pan, previous) << "step " << step;
        previous = pan;
    }
    WindowPointer::release(*grid, QPoint(grid->width(), y));
    EXPECT_EQ(track->xroughPower(), 100.0f);
    EXPECT_GE(previous >> 8, 254);
    EXPECT_EQ(screensDisagree(controller, console), "");
}

// The mixer's pad answers no OK or Cancel, so it shows none: the window has neither under the
// pointer where they would lie. A click on an empty spot outside closes it, keeping the position
// it set.
TEST_F(ConsoleFocusPadTest, TheMixersPadShowsNoOkOrCancelAndAClickOutsideKeepsItsPosition)
{
    tap(mover->topMixerButton());
    FocusControlView* pad = console.mixer().focusControl->focusView();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->size(), FocusControlView::kFrame.size());
    QWidget* top = window.window();
    for (Button* button : {pad->okButton(), pad->cancelButton()}) {
        QWidget* hit = top->childAt(button->mapTo(top, button->rect().center()));
        EXPECT_FALSE(hit == button || button->isAncestorOf(hit) || pad->isAncestorOf(hit))
            << button->currentTitle().toStdString() << " is out of sight";
    }

    FocusGridView* grid = pad->gridView();
    tap(grid, QPoint(grid->width() / 4, grid->height() / 4));
    ASSERT_NEAR(*track->xroughPower(), 25.0f, 1.0f);
    const float x = *track->xroughPower();
    const float y = *track->yroughPower();

    // Right of the last column lies the mixer's empty floor, clear of the popover.
    const QPoint emptySpot(top->width() - 40, top->height() / 2);
    ASSERT_FALSE(qobject_cast<Control*>(top->childAt(emptySpot))) << "nothing to press there";
    WindowPointer::click(*top, emptySpot);
    QCoreApplication::processEvents();
    EXPECT_EQ(PopoverController::visiblePopover(), nullptr);
    EXPECT_EQ(console.mixer().focusControl->focusView(), nullptr);
    EXPECT_EQ(track->xroughPower(), x);
    EXPECT_EQ(track->yroughPower(), y);
    const int expected = int(x / 100.0f * 65535);
    EXPECT_LE(std::abs(waitForPan(receiver, expected) - expected), 256) << "the wire keeps the position";
    EXPECT_EQ(screensDisagree(controller, console), "");
}

// The pad of the track detail panel: a touch slid past the grid's right edge sends full pan,
// Cancel sends the opening position again.
TEST_F(ConsoleFocusPadTest, ThePanelsPadSendsItsPositionAndCancelRestoresIt)
{
    const float openingX = track->xroughPower().value_or(0.0f);
    doubleTap(mover, mover->postItView()->geometry().center());
    OutputItemViewSubController* panel = console.joins().trackDetailControls();
    ASSERT_NE(panel, nullptr);
    const OutputItemViewSubControllerTestAccess access(*panel);
    Button* top = panel->topMixerButton();
    tap(top);
    FocusControlView* pad = access.focusView();
    ASSERT_NE(pad, nullptr) << "the panel's X/Y button opens the pad";
    ASSERT_TRUE(pad->isVisible());
    EXPECT_EQ(screensDisagree(controller, console), "");

    FocusGridView* grid = pad->gridView();
    const int y = grid->height() / 2;
    WindowPointer::drag(*grid, QPoint(grid->width() - 2, y), QPoint(grid->width() + 20, y), 2);
    EXPECT_EQ(track->xroughPower(), 100.0f) << "past the edge counts as the edge";
    EXPECT_GE(waitForPan(receiver, 65535) >> 8, 254);

    pressInside(pad, pad->cancelButton());
    EXPECT_EQ(access.focusView(), nullptr);
    EXPECT_EQ(track->xroughPower(), openingX);
    const int expected = int(openingX / 100.0f * 65535);
    EXPECT_LE(std::abs(waitForPan(receiver, expected) - expected), 256);
    EXPECT_EQ(screensDisagree(controller, console), "");

    // Opened again, a touch at the left edge and OK keep no pan.
    tap(top);
    pad = access.focusView();
    ASSERT_NE(pad, nullptr);
    grid = pad->gridView();
    tap(grid, QPoint(0, grid->height() / 2));
    pressInside(pad, pad->okButton());
    EXPECT_EQ(access.focusView(), nullptr);
    EXPECT_EQ(track->xroughPower(), 0.0f);
    EXPECT_LE(waitForPan(receiver, 0), 255);
    EXPECT_EQ(screensDisagree(controller, console), "");
}

// The show with its cue pages in view, so that a pad's tap recalls its cue.
class ConsoleFocusPadCueTest : public ConsoleFocusPadTest {
protected:
    ConsoleFocusPadCueTest()
        : ConsoleFocusPadTest({kCuePagesShown})
    {
    }
    void recall(const CuePtr& cue)
    {
        CuePagesGrid* pages = window.cuePagesGrid();
        pages->scrollToPageOfItem(cue, false);
        CueSceneDetailView* pad = pages->detailViewForItem(cue);
        ASSERT_NE(pad, nullptr);
        tap(pad->touchPad());
    }
};

// A position set on the panel's pad and kept with OK belongs to the cue the panel edits, as one
// set on the mixer's pad does: after another cue and back, the mover stands where it was put.
TEST_F(ConsoleFocusPadCueTest, APositionKeptOnThePanelsPadStaysWithTheEditedCue)
{
    CueList fromTracks;
    std::ranges::copy_if(controller.show().cueScenes, std::back_inserter(fromTracks), [](const CuePtr& cue) {
        return cue->cueType().value_or(QTXOstrellaCue::FromTracks) == QTXOstrellaCue::FromTracks;
    });
    ASSERT_GE(fromTracks.size(), 2u);
    const CuePtr edited = fromTracks[0];
    const CuePtr other = fromTracks[1];
    recall(edited);
    ASSERT_EQ(controller.show().lastSelectedEditableCue, edited);
    ASSERT_NE(track->xroughPower().value_or(0.0f), 0.0f) << "the cue holds the mover off the left edge";

    doubleTap(mover, mover->postItView()->geometry().center());
    OutputItemViewSubController* panel = console.joins().trackDetailControls();
    ASSERT_NE(panel, nullptr);
    const OutputItemViewSubControllerTestAccess access(*panel);
    tap(panel->topMixerButton());
    FocusControlView* pad = access.focusView();
    ASSERT_NE(pad, nullptr);
    FocusGridView* grid = pad->gridView();
    tap(grid, QPoint(0, grid->height() / 2));
    pressInside(pad, pad->okButton());
    ASSERT_EQ(track->xroughPower(), 0.0f);
    tap(window.masterToolbar()->trackDetailBackButton());

    recall(other);
    recall(edited);
    ASSERT_EQ(controller.show().lastSelectedEditableCue, edited);
    EXPECT_EQ(track->xroughPower(), 0.0f);
    EXPECT_LE(waitForPan(receiver, 0), 255);
    EXPECT_EQ(screensDisagree(controller, console), "");
}
} // namespace
