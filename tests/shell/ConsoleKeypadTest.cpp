#include "ArtNetTestPeer.h"
#include "ConsoleLaunch.h"
#include "ConsoleWire.h"
#include "InstantAnimations.h"
#include "TestHome.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "mixer/TrackValueEditorPresenter.h"
#include "mixer/TrackValueEnterView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TextField.h"
#include "shell/MainWindow.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"
#include "widgets/PopoverHost.h"

#include <QCoreApplication>
#include <QTest>

#include <chrono>
#include <gtest/gtest.h>

// The value keypad end to end: opened on a mixer column of the example project, worked with
// the pointer, the typed level read back from the Art-Net frames (inside a network namespace
// of the test's own).
namespace {

MixerDetailView* columnNamed(MixerView* mixer, const QString& name)
{
    for (MixerDetailView* column : mixer->detailViews()) {
        if (column->representedItem()->name() == name)
            return column;
    }
    return nullptr;
}

void tap(QWidget* button)
{
    const QPoint centre(button->width() / 2, button->height() / 2);
    QTest::mousePress(button, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
}

TEST(ConsoleKeypadTest, ALevelTypedOnTheKeypadLeavesAsArtNet)
{
    const InstantAnimations instantAnimations;
    resetConsoleState();
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);

    OstrellaAppDelegate controller;
    MainWindow window;
    launchWithProject(controller, window, QStringLiteral("Small Dimmer Rig"));
    MixerDetailView* frontLeft = columnNamed(window.mixerView(), QStringLiteral("Front Left"));
    ASSERT_NE(frontLeft, nullptr) << "the project's tracks are in the mixer";
    startArtNet(controller);

    // What a tap in the column's value box asks for.
    NotificationCenter::defaultCenter().post(NotificationName::MixEditTrackPower, static_cast<QObject*>(frontLeft));
    TrackValueEnterView* keypad = window.valueEditor()->keypad();
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(keypad->titleNavItem()->title(), QStringLiteral("Front Left"));
    EXPECT_EQ(keypad->valueLabel()->text(), frontLeft->powerLabel()->text());

    while (!keypad->valueLabel()->text().isEmpty())
        tap(keypad->keyButton(TrackValueEnterView::kBackspaceTag));
    for (int digit : {1, 3, 7})
        tap(keypad->keyButton(digit));
    EXPECT_EQ(keypad->valueLabel()->text(), QStringLiteral("137"));
    EXPECT_EQ(frontLeft->powerLabel()->text(), QStringLiteral("137"));
    // Front Left is patched on channel 1.
    EXPECT_EQ(waitForChannel(receiver, 1, 137), 137);

    // A fourth digit is refused.
    tap(keypad->keyButton(9));
    EXPECT_EQ(keypad->valueLabel()->text(), QStringLiteral("137"));

    tap(keypad->fullButton());
    EXPECT_EQ(keypad->valueLabel()->text(), QStringLiteral("255"));
    EXPECT_EQ(waitForChannel(receiver, 1, 255), 255);

    // Done closes the popover and lets the keypad go.
    keypad->doneButton()->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.popovers().isPopoverVisible());
    EXPECT_EQ(window.valueEditor()->keypad(), nullptr);
    controller.stopOutputTimer();
}
} // namespace
