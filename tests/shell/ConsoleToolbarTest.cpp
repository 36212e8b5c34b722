#include "ArtNetTestPeer.h"
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "InstantAnimations.h"
#include "TestHome.h"
#include "WindowPointer.h"
#include "artnet/ArtNetPacket.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Button.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SettingsKeys.h"

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

// The toolbar's blackout end to end: the example project's levels on the wire, the "BO"
// button clicked with the pointer, every channel at zero in the Art-Net frames on loopback
// (inside a network namespace of the test's own), and clicked again, the levels back.
namespace {
constexpr int kArtDmxDataOffset = 18;

// Runs the main loop until an ArtDmx frame satisfies `wanted`; the last frame's levels.
std::vector<uint8_t> waitForLevels(
    const UdpTestSocket& receiver, const std::function<bool(const std::vector<uint8_t>&)>& wanted)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    std::vector<uint8_t> last;
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        const auto frame = nextArtDmx(receiver, 20);
        if (!frame || int(frame->size()) <= kArtDmxDataOffset)
            continue;
        last.assign(frame->begin() + kArtDmxDataOffset, frame->end());
        if (wanted(last))
            break;
    }
    return last;
}

bool allZero(const std::vector<uint8_t>& levels)
{
    return std::all_of(levels.begin(), levels.end(), [](uint8_t level) { return level == 0; });
}

TEST(ConsoleToolbarTest, BlackoutFromTheToolbarZeroesTheFrameOnTheWireAndOffRestoresIt)
{
    const InstantAnimations instantAnimations;
    resetConsoleState();
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);

    OstrellaAppDelegate controller;
    Console console;
    MainWindow& window = console.window();
    launchWithProject(controller, console, QStringLiteral("Small Dimmer Rig"));
    const TrackItemList& tracks = controller.show().trackItems;
    ASSERT_FALSE(tracks.empty());
    for (const TrackItem& item : tracks) {
        if (const TrackPtr track = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(item))
            track->setPower(180.0f);
    }
    startArtNet(controller);
    NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange);
    const std::vector<uint8_t> lit
        = waitForLevels(receiver, [](const auto& levels) { return !levels.empty() && levels[0] == 180; });
    ASSERT_FALSE(lit.empty());
    EXPECT_EQ(lit[0], 180) << "the rig's first dimmer is up before the blackout";

    Button* blackout = window.masterToolbar()->blackoutButton();
    WindowPointer::clickOn(*blackout);
    EXPECT_TRUE(allZero(waitForLevels(receiver, allZero))) << "blackout sends zeros";
    EXPECT_EQ(ConsoleSteps::screensDisagree(controller, console), "");

    WindowPointer::clickOn(*blackout);
    EXPECT_EQ(waitForLevels(receiver, [&lit](const auto& levels) { return levels == lit; }), lit)
        << "off restores the frame";
    EXPECT_EQ(ConsoleSteps::screensDisagree(controller, console), "");
    controller.stopOutputTimer();
}
} // namespace
