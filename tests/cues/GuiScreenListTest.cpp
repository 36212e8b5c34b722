#include "cues/GuiScreenList.h"

#include "cues/ExternalDisplay.h"
#include "platform/foundation/UserDefaults.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

// This program runs on a desk of two screens (tests/cues/two-screens.json); the test main keeps
// a platform set before it starts.
namespace {
const bool kOnTwoScreens = qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TWO_SCREENS_CONFIG);

// The console's window on the screen the desktop lists second: the cover flow goes to the
// first, never over the console.
TEST(GuiScreenList, TheCoverFlowGoesToTheScreenTheConsoleIsNotOn)
{
    ASSERT_TRUE(kOnTwoScreens);
    const QList<QScreen*> desk = QGuiApplication::screens();
    ASSERT_EQ(desk.size(), 2);
    QScreen* projector = desk[0];
    QScreen* consoleScreen = desk[1];
    QWidget console;
    console.setGeometry(consoleScreen->geometry());
    console.show();
    ASSERT_EQ(console.screen(), consoleScreen);
    UserDefaults::standard().setString(ExternalDisplay::kVideoOutKey, ExternalDisplay::kCoverFlow);

    GuiScreenList screens([&] { return console.screen(); });
    ExternalDisplay display(screens, {[] {}, [](View*) {}});
    display.updateExternalScreen();

    ASSERT_NE(display.window(), nullptr);
    EXPECT_EQ(display.window()->geometry(), projector->geometry());
    EXPECT_EQ(display.window()->screen(), projector);
}
} // namespace
