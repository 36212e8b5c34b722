#include "ArtNetTestPeer.h"
#include "ConsoleLaunch.h"
#include "ConsoleWire.h"
#include "InstantAnimations.h"
#include "TestHome.h"
#include "WindowPointer.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "files/DocumentsPresenter.h"
#include "files/OpenViewController.h"
#include "files/SaveViewController.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TableViewCell.h"
#include "shell/MainWindow.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"
#include "widgets/GroupedTableView.h"
#include "widgets/QTXFader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <chrono>
#include <gtest/gtest.h>

// The console end to end: the show saved under a new name from the save screen, a level
// changed, the saved project opened again from the open screen; the old level is back on the
// wire (Art-Net on loopback, inside a network namespace of the test's own).
namespace {

void tap(QWidget* widget, QPoint at = {})
{
    ASSERT_NE(widget, nullptr);
    const QPoint point = at.isNull() ? widget->rect().center() : at;
    WindowPointer::press(*widget, point);
    WindowPointer::release(*widget, point);
}

// The visible button with this title, anywhere in the window.
Button* buttonTitled(QWidget* root, const QString& title)
{
    for (Button* button : root->findChildren<Button*>()) {
        if (button->isVisible() && button->currentTitle() == title)
            return button;
    }
    return nullptr;
}

MixerDetailView* columnNamed(MixerView* mixer, const QString& name)
{
    for (MixerDetailView* column : mixer->detailViews()) {
        if (column->representedItem()->name() == name)
            return column;
    }
    return nullptr;
}

template <class Screen> Screen* presentedScreen(MainWindow& window)
{
    NavigationController* navigation = window.documents()->presented();
    return navigation ? dynamic_cast<Screen*>(navigation->topViewController()) : nullptr;
}

void dragFader(QTXFader* fader, int y)
{
    const int x = fader->width() / 2;
    WindowPointer::press(*fader, QPoint(x, fader->height() / 2));
    WindowPointer::moveTo(*fader, QPoint(x, y));
    WindowPointer::release(*fader, QPoint(x, y));
}

TEST(ConsoleProjectFilesTest, ASavedShowOpensAgainWithItsLevels)
{
    const InstantAnimations instantAnimations;
    resetConsoleState();
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);

    OstrellaAppDelegate controller;
    MainWindow window;
    launchWithProject(controller, window, QStringLiteral("Small Dimmer Rig"));
    startArtNet(controller);
    QTXFader* fader = columnNamed(window.mixerView(), "Front Left")->slider();
    dragFader(fader, 0);
    ASSERT_EQ(waitForChannel(receiver, 1, 255), 255);

    // Save under a new name: type it, press Return, tap Save.
    window.presentSaveProject();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isPresentingModal());
    auto* save = presentedScreen<SaveViewController>(window);
    ASSERT_NE(save, nullptr);
    tap(save->textField());
    WindowPointer::pressKey(*save->textField(), Qt::Key_A, Qt::ControlModifier);
    WindowPointer::typeText(*save->textField(), "Front Full");
    WindowPointer::pressKey(*save->textField(), Qt::Key_Return);
    tap(window.documents()->presented()->navigationBar()->rightView());
    QCoreApplication::processEvents();
    const QString saved = FirstRunInstaller::projectsFolder() + "/Front Full.ostrella";
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(window.isPresentingModal()) << "saving closes the screen";

    dragFader(columnNamed(window.mixerView(), "Front Left")->slider(), fader->height() - 1);
    EXPECT_LT(waitForChannel(receiver, 1, 0), 2);

    // Open it again: tap its row, answer "Confirm Open" with OK.
    window.presentOpenProject();
    QCoreApplication::processEvents();
    auto* open = presentedScreen<OpenViewController>(window);
    ASSERT_NE(open, nullptr);
    const int row = int(open->shownItems().indexOf("Front Full"));
    ASSERT_GE(row, 0);
    tap(open->tableView()->cellForRow(0, row));
    tap(buttonTitled(window.window(), "OK"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isPresentingModal());
    EXPECT_EQ(waitForChannel(receiver, 1, 255), 255);
    EXPECT_EQ(*columnNamed(window.mixerView(), "Front Left")->representedItem()->power(), 255.0f);

    controller.stopOutputTimer();
}

// Taps the project's row on the open screen; true when "Confirm Open" asked before opening.
bool openAsked(MainWindow& window, const QString& project)
{
    window.presentOpenProject();
    QCoreApplication::processEvents();
    auto* open = presentedScreen<OpenViewController>(window);
    const int row = open ? int(open->shownItems().indexOf(project)) : -1;
    if (row < 0) {
        ADD_FAILURE() << "no row for " << project.toStdString();
        return false;
    }
    tap(open->tableView()->cellForRow(0, row));
    Button* ok = buttonTitled(window.window(), "OK");
    if (ok)
        tap(ok);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isPresentingModal()) << "the project opened and the screen closed";
    return ok != nullptr;
}

TEST(ConsoleProjectFilesTest, OpeningAnotherProjectAsksOnlyAfterAChange)
{
    const InstantAnimations instantAnimations;
    resetConsoleState();
    OstrellaAppDelegate controller;
    MainWindow window;
    launchWithProject(controller, window, QStringLiteral("Small Dimmer Rig"));

    EXPECT_FALSE(openAsked(window, "Colour and Movers")) << "nothing changed since the rig was opened";
    EXPECT_EQ(columnNamed(window.mixerView(), "Front Left"), nullptr) << "the other show is open";
    EXPECT_FALSE(openAsked(window, "Small Dimmer Rig")) << "nor since that show was opened";
    ASSERT_NE(columnNamed(window.mixerView(), "Front Left"), nullptr);

    dragFader(columnNamed(window.mixerView(), "Front Left")->slider(), 0);
    EXPECT_TRUE(openAsked(window, "Colour and Movers")) << "a moved fader is an unsaved change";
    EXPECT_EQ(columnNamed(window.mixerView(), "Front Left"), nullptr);
}
} // namespace
