#include "ArtNetTestPeer.h"
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "InstantAnimations.h"
#include "OutputItemViewSubControllerTestAccess.h"
#include "TestHome.h"
#include "artnet/ArtNetPacket.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "patch/PatchAssembly.h"
#include "patch/ResizeableGridView.h"
#include "patch/TrackChannelsViewController.h"
#include "patch/TrackDetailPresenter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/ImageView.h"
#include "shell/Console.h"
#include "shell/FolderJoins.h"
#include "shell/MainWindow.h"
#include "show/FirstRunInstaller.h"
#include "show/KVDMXChannel.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SettingsKeys.h"
#include "widgets/QTXFader.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

// The track detail panel end to end: a mixer column's name note double-tapped with the
// pointer, a channel of the grid retyped by a tap, the panel's fader dragged to the top; the
// new patch leaves as Art-Net on loopback (inside a network namespace of the test's own).
namespace {
using namespace ConsoleSteps;
constexpr int kArtDmxDataOffset = 18;

// Runs the main loop until an ArtDmx carries `value` on each of `channels`; the last frame's
// values on them otherwise.
std::vector<int> waitForChannels(const UdpTestSocket& receiver, const std::vector<int>& channels, int value)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    std::vector<int> last(channels.size(), -1);
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        const auto frame = nextArtDmx(receiver, 20);
        if (!frame || int(frame->size()) < kArtDmxDataOffset + 512)
            continue;
        for (size_t i = 0; i < channels.size(); ++i)
            last[i] = (*frame)[kArtDmxDataOffset + channels[i] - 1];
        if (std::all_of(last.begin(), last.end(), [value](int seen) { return seen == value; }))
            break;
    }
    return last;
}

class ConsoleTrackDetailTest : public ConsoleTest {};

TEST_F(ConsoleTrackDetailTest, RetypedChannelLeavesWithTheFaderLevel)
{
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);
    startArtNet(controller);

    MixerDetailView* frontLeft = columnNamed(window.mixerView(), QStringLiteral("Front Left"));
    ASSERT_NE(frontLeft, nullptr);
    const TrackPtr track = frontLeft->representedItem();
    doubleTap(frontLeft, frontLeft->postItView()->geometry().center());
    TrackDetailPresenter& detail = *console.patch().trackDetail.get();
    ASSERT_TRUE(detail.isShowing()) << "the double tap opened the panel";
    EXPECT_EQ(detail.representedItem(), track);
    EXPECT_EQ(screensDisagree(controller, console), "");

    // Channel 6 is free in this rig; one tap makes it a second dimmer channel of the track.
    ResizeableGridView* grid = detail.channelsViewController()->gridView();
    tap(grid, grid->gridGeometry().boxForChannel(6).center());
    EXPECT_EQ((*track->channels())[5]->type(), KVDMXChannel::Power);
    EXPECT_EQ(track->channelEnd(), 6);
    EXPECT_EQ(screensDisagree(controller, console), "");

    dragFader(OutputItemViewSubControllerTestAccess(*console.joins().trackDetailControls()).slider(), true);
    EXPECT_EQ(track->power(), 255.0f);
    EXPECT_EQ(waitForChannels(receiver, {1, 6}, 255), (std::vector<int>{255, 255}));
    EXPECT_EQ(screensDisagree(controller, console), "");
    controller.stopOutputTimer();
}
} // namespace
