#include "ArtNetTestPeer.h"
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "ConsoleWire.h"
#include "InstantAnimations.h"
#include "TestHome.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "mixer/MixerAssembly.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "mixer/TrackValueEditorPresenter.h"
#include "mixer/TrackValueEnterView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/TextField.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"
#include "widgets/PopoverHost.h"

#include <QCoreApplication>

#include <chrono>
#include <gtest/gtest.h>

// The value keypad end to end: opened on a mixer column of the example project, worked with
// the pointer, the typed level read back from the Art-Net frames (inside a network namespace
// of the test's own).
namespace {

using namespace ConsoleSteps;

class ConsoleKeypadTest : public ConsoleTest {};

TEST_F(ConsoleKeypadTest, ALevelTypedOnTheKeypadLeavesAsArtNet)
{
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);
    MixerDetailView* frontLeft = columnNamed(window.mixerView(), QStringLiteral("Front Left"));
    ASSERT_NE(frontLeft, nullptr) << "the project's tracks are in the mixer";
    startArtNet(controller);

    // A tap in the column's value box opens the keypad.
    tap(frontLeft, frontLeft->powerLabel()->geometry().center());
    TrackValueEnterView* keypad = console.mixer().valueEditor->keypad();
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(keypad->titleNavItem()->title(), QStringLiteral("Front Left"));
    EXPECT_EQ(keypad->valueLabel()->text(), frontLeft->powerLabel()->text());
    EXPECT_EQ(screensDisagree(controller, console), "");

    while (!keypad->valueLabel()->text().isEmpty())
        tap(keypad->keyButton(TrackValueEnterView::kBackspaceTag));
    for (int digit : {1, 3, 7})
        tap(keypad->keyButton(digit));
    EXPECT_EQ(keypad->valueLabel()->text(), QStringLiteral("137"));
    EXPECT_EQ(frontLeft->powerLabel()->text(), QStringLiteral("137"));
    // Front Left is patched on channel 1.
    EXPECT_EQ(waitForChannel(receiver, 1, 137), 137);
    EXPECT_EQ(screensDisagree(controller, console), "");

    // A fourth digit is refused.
    tap(keypad->keyButton(9));
    EXPECT_EQ(keypad->valueLabel()->text(), QStringLiteral("137"));

    tap(keypad->fullButton());
    EXPECT_EQ(keypad->valueLabel()->text(), QStringLiteral("255"));
    EXPECT_EQ(waitForChannel(receiver, 1, 255), 255);
    EXPECT_EQ(screensDisagree(controller, console), "");

    // Done closes the popover and lets the keypad go.
    auto* bar = keypad->findChild<NavigationBar*>();
    ASSERT_NE(bar, nullptr);
    tap(bar->rightView());
    EXPECT_FALSE(window.popovers().isPopoverVisible());
    EXPECT_EQ(console.mixer().valueEditor->keypad(), nullptr);
    EXPECT_EQ(screensDisagree(controller, console), "");
    controller.stopOutputTimer();
}
} // namespace
