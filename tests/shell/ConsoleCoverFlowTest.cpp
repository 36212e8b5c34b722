#include "ArtNetTestPeer.h"
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "InstantAnimations.h"
#include "TestHome.h"
#include "core/CoverFlowCommands.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "cues/CoverFlowPresenter.h"
#include "cues/CoverFlowView.h"
#include "cues/CueAssembly.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// The console end to end: the cover flow opened from its toolbar button, dragged two tiles on
// and its middle picture tapped; the cue's levels arrive on the wire (Art-Net on loopback, in
// a network namespace of the test's own).
namespace {
using namespace ConsoleSteps;
constexpr int kArtDmxDataOffset = 18;
constexpr int kTilesPerWidth = 10;
constexpr int kStep = 2;

bool channelReaches(const UdpTestSocket& receiver, int channel, int value)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        const auto frame = nextArtDmx(receiver, 20);
        if (frame && int(frame->size()) >= kArtDmxDataOffset + channel
            && (*frame)[kArtDmxDataOffset + channel - 1] == value)
            return true;
    }
    return false;
}

// The first channel (1-based) where the cue's level differs from the frame on the wire.
int channelThatChanges(const std::vector<uint8_t>& frame, const DmxFrame& levels)
{
    for (int channel = 1; channel + kArtDmxDataOffset <= int(frame.size()); ++channel) {
        if (levels[size_t(channel - 1)] != frame[size_t(kArtDmxDataOffset + channel - 1)])
            return channel;
    }
    return 0;
}

class ConsoleCoverFlowTest : public StillScreenTime, public ConsoleTest {};

TEST_F(ConsoleCoverFlowTest, ACueSteppedToInTheCoverFlowAndTappedSendsItsLevels)
{
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);
    const CueList cues = controller.show().cueScenes;
    ASSERT_GE(cues.size(), size_t(kStep + 1));
    startArtNet(controller);

    tapItem(window.masterToolbar(), window.masterToolbar()->coverFlowButton());
    CoverFlowView* flow = console.cues().coverFlow->view();
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(flow->isVisible());
    const int start = int(flow->offset());
    const int target = start + kStep < int(cues.size()) ? start + kStep : start - kStep;
    const CuePtr cue = cues[size_t(target)];
    ASSERT_FALSE(cue->isActive());
    cue->setTransitionDurationIn(0.0f);

    // Dragged by two tiles and let go at rest: it settles on the tile two places on.
    const QPoint middle = flow->rect().center();
    const int tiles = target - start;
    const QPoint from(middle.x() + tiles * flow->width() / (2 * kTilesPerWidth), middle.y());
    const QPoint to(from.x() - tiles * flow->width() / kTilesPerWidth, middle.y());
    WindowPointer::press(*flow, from);
    time.advance(0.5);
    WindowPointer::moveTo(*flow, to);
    WindowPointer::release(*flow, to);
    time.advance(0.5);
    EXPECT_EQ(flow->offset(), double(target));
    EXPECT_EQ(flow->textLabel()->text(), cue->name().value_or(QString()));
    EXPECT_EQ(screensDisagree(controller, console), "");

    const auto before = nextArtDmx(receiver);
    ASSERT_TRUE(before.has_value());
    const DmxFrame levels = cue->dmxdata();
    const int channel = channelThatChanges(*before, levels);
    ASSERT_GT(channel, 0) << "the cue shows a look of its own";

    tap(flow, middle);
    EXPECT_TRUE(cue->isActive());
    EXPECT_EQ(flow->selectedIndex(), target);
    EXPECT_TRUE(channelReaches(receiver, channel, levels[size_t(channel - 1)]));
    EXPECT_EQ(screensDisagree(controller, console), "");
    controller.stopOutputTimer();
}

// Closed while the cover flow slides out, the console leaves nothing of that slide to finish
// into it (under the address sanitizer, a finish that reached the closed console fails here).
TEST(ConsoleClosing, ClosedWhileTheCoverFlowSlidesOutNothingOfTheSlideRunsAfterIt)
{
    ManualScreenTime time;
    {
        ConsoleLaunch launch({.animationsInstant = false});
        tapItem(launch.window.masterToolbar(), launch.window.masterToolbar()->coverFlowButton());
        time.advance(2.0);
        CoverFlowView* flow = launch.console.cues().coverFlow->view();
        ASSERT_TRUE(flow && flow->isVisible());
        launch.controller.coverFlow().exitFlowCoverMode();
        time.advance(0.05);
        ASSERT_TRUE(launch.console.cues().coverFlow->view()) << "still sliding out";
    }
    time.advance(2.0);
}
} // namespace
