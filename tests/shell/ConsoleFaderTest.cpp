#include "ArtNetTestPeer.h"
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "ConsoleWire.h"
#include "InstantAnimations.h"
#include "TestHome.h"
#include "WindowPointer.h"
#include "artnet/ArtNetPacket.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Label.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"
#include "widgets/QTXFader.h"

#include <QCoreApplication>
#include <QTest>

#include <chrono>
#include <gtest/gtest.h>

// The console end to end: the example project opened in the window, a mixer fader dragged
// with the pointer, the new level read back from the Art-Net frames on loopback (inside a
// network namespace of the test's own).
namespace {

using ConsoleSteps::columnNamed;

class ConsoleFaderTest : public ConsoleTest {};

TEST_F(ConsoleFaderTest, DraggedFaderLevelLeavesAsArtNet)
{
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);
    MixerDetailView* frontLeft = columnNamed(window.mixerView(), QStringLiteral("Front Left"));
    ASSERT_NE(frontLeft, nullptr) << "the project's tracks are in the mixer";

    startArtNet(controller);

    QTXFader* fader = frontLeft->slider();
    const int x = fader->width() / 2;
    WindowPointer::press(*fader, QPoint(x, fader->height() / 2));
    WindowPointer::moveTo(*fader, QPoint(x, 0));
    WindowPointer::release(*fader, QPoint(x, 0));

    const TrackPtr track = frontLeft->representedItem();
    EXPECT_EQ(track->power(), 255.0f);
    EXPECT_EQ(frontLeft->powerLabel()->text(), "255");
    // Front Left is patched on channel 1.
    EXPECT_EQ(waitForChannel(receiver, 1, 255), 255);
    EXPECT_EQ(ConsoleSteps::screensDisagree(controller, console), "");

    WindowPointer::press(*fader, QPoint(x, fader->height() - 1));
    WindowPointer::release(*fader, QPoint(x, fader->height() - 1));
    const int level = int(*track->power());
    EXPECT_LT(level, 2);
    EXPECT_EQ(waitForChannel(receiver, 1, level), level);
    EXPECT_EQ(ConsoleSteps::screensDisagree(controller, console), "");
    controller.stopOutputTimer();
}
} // namespace
