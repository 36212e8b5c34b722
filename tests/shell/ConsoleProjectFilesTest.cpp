#include "ArtNetTestPeer.h"
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "ConsoleWire.h"
#include "InstantAnimations.h"
#include "StackSteps.h"
#include "TestHome.h"
#include "WaitUntil.h"
#include "WindowPointer.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "cues/CueAssembly.h"
#include "cues/CueDetailViewController.h"
#include "files/DocumentViewController.h"
#include "files/DocumentsPresenter.h"
#include "files/ExternalFileOpenViewController.h"
#include "files/FileAssembly.h"
#include "files/OpenOtherDocsViewController.h"
#include "files/OpenViewController.h"
#include "files/SaveViewController.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "platform/foundation/Folders.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/Slider.h"
#include "platform/uikit/TableViewCell.h"
#include "sharing/FileStore.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"
#include "show/ShowData.h"
#include "widgets/GroupedTableView.h"
#include "widgets/PopUpTextFieldViewController.h"
#include "widgets/QTXFader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <chrono>
#include <functional>
#include <gtest/gtest.h>

// The console end to end: the show saved under a new name from the save screen, a level
// changed, the saved project opened again from the open screen; the old level is back on the
// wire (Art-Net on loopback, inside a network namespace of the test's own).
namespace {

using namespace ConsoleSteps;

class ConsoleProjectFilesTest : public ConsoleTest {};

TEST_F(ConsoleProjectFilesTest, ASavedShowOpensAgainWithItsLevels)
{
    UdpTestSocket receiver("0.0.0.0", ArtNet::kUdpPort);
    startArtNet(controller);
    dragFader(columnNamed(window.mixerView(), "Front Left")->slider(), true);
    ASSERT_EQ(waitForChannel(receiver, 1, 255), 255);
    EXPECT_EQ(screensDisagree(controller, console), "");

    // Save under a new name: type it, press Return, tap Save.
    SaveViewController* save = openSaveScreen(console);
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(controller.screens().mainWindow->isPresentingModal());
    typeAndReturn(save->textField(), "Front Full");
    tap(console.files().documents->presented()->navigationBar()->rightView());
    const QString saved = FirstRunInstaller::projectsFolder() + "/Front Full.ostrella";
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(controller.screens().mainWindow->isPresentingModal()) << "saving closes the screen";
    EXPECT_EQ(screensDisagree(controller, console), "");

    dragFader(columnNamed(window.mixerView(), "Front Left")->slider(), false);
    EXPECT_LT(waitForChannel(receiver, 1, 0), 2);

    // Open it again: tap its row, answer "Confirm Open" with OK.
    openProject(console, "Front Full");
    EXPECT_FALSE(controller.screens().mainWindow->isPresentingModal());
    EXPECT_EQ(waitForChannel(receiver, 1, 255), 255);
    EXPECT_EQ(*columnNamed(window.mixerView(), "Front Left")->representedItem()->power(), 255.0f);
    EXPECT_EQ(screensDisagree(controller, console), "");

    controller.stopOutputTimer();
}

// Opens the project from the main menu; true when "Confirm Open" asked before opening.
bool openAsked(Console& console, const QString& project)
{
    bool asked = false;
    openProject(console, project, &asked);
    QCoreApplication::processEvents();
    EXPECT_FALSE(console.files().documents->isPresenting()) << "the project opened and the screen closed";
    return asked;
}

TEST_F(ConsoleProjectFilesTest, OpeningAnotherProjectAsksOnlyAfterAChange)
{

    EXPECT_FALSE(openAsked(console, "Colour and Movers")) << "nothing changed since the rig was opened";
    EXPECT_EQ(columnNamed(window.mixerView(), "Front Left"), nullptr) << "the other show is open";
    EXPECT_FALSE(openAsked(console, "Small Dimmer Rig")) << "nor since that show was opened";
    ASSERT_NE(columnNamed(window.mixerView(), "Front Left"), nullptr);

    dragFader(columnNamed(window.mixerView(), "Front Left")->slider(), 0);
    EXPECT_TRUE(openAsked(console, "Colour and Movers")) << "a moved fader is an unsaved change";
    EXPECT_EQ(columnNamed(window.mixerView(), "Front Left"), nullptr);
    EXPECT_EQ(screensDisagree(controller, console), "");
}

// The open show's file deleted on the open screen, replaced from the file server or rewritten by
// another program holds the
// show no longer: opening another project asks first, where it replaced the show without a
// question, leaving it only in the autosave that the next autosave overwrote.
TEST_F(ConsoleProjectFilesTest, OpeningAnotherProjectAsksOnceTheShowsFileIsGoneOrReplaced)
{
    const auto deleteOnOpenScreen = [&](const QString& name) {
        chooseMainMenuRow(console, MainMenuTableView::OpenProject);
        NavigationController* sheet = console.files().documents->presented();
        ASSERT_NE(sheet, nullptr);
        auto* open = dynamic_cast<OpenViewController*>(sheet->topViewController());
        ASSERT_NE(open, nullptr);
        tap(sheet->navigationBar()->rightView());
        const int row = int(open->shownItems().indexOf(name));
        ASSERT_GE(row, 0);
        open->tableView()->scrollToRow(0, row);
        tap(open->tableView()->deleteButtonForRow(0, row));
        tap(sheet->navigationBar()->leftView());
    };
    const auto replaceFromFileServer = [](const QString& name) {
        const QString projects = FirstRunInstaller::projectsFolder();
        QFile other(projects + "/" + ExampleProject::ColourAndMovers + ".ostrella");
        ASSERT_TRUE(other.open(QIODevice::ReadOnly));
        ASSERT_TRUE(FileStore::storeBytes(other.readAll(), projects + "/" + name + ".ostrella"));
    };
    const auto rewriteInPlace = [](const QString& name) {
        QFile file(FirstRunInstaller::projectsFolder() + "/" + name + ".ostrella");
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("more");
    };
    const struct {
        const char* name;
        std::function<void(const QString&)> change;
        bool asks;
    } cases[] = {
        {"Kept", [](const QString&) {}, false},
        {"Deleted", deleteOnOpenScreen, true},
        {"Replaced", replaceFromFileServer, true},
        {"Rewritten", rewriteInPlace, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        saveProjectAs(console, c.name);
        ASSERT_TRUE(QFile::exists(FirstRunInstaller::projectsFolder() + "/" + c.name + ".ostrella"));
        c.change(c.name);
        EXPECT_FALSE(console.files().documents->isPresenting());
        EXPECT_EQ(openAsked(console, ExampleProject::SmallDimmerRig), c.asks);
        EXPECT_NE(columnNamed(window.mixerView(), "Front Left"), nullptr) << "the other show is open";
        EXPECT_EQ(screensDisagree(controller, console), "");
    }
}

// A project handed over by another program and opened from its panel over a show with unsaved
// changes asks first, as Open does: it replaced the show at once, and the next autosave lost it.
TEST_F(ConsoleProjectFilesTest, AHandedOverProjectOpensOverUnsavedChangesOnlyOnceConfirmed)
{
    const QString inbox = TestHome::path() + "/Inbox";
    QDir().mkpath(inbox);
    const QString handedOver = inbox + "/Movers.ostrella";
    ASSERT_TRUE(QFile::copy(
        FirstRunInstaller::projectsFolder() + "/" + ExampleProject::ColourAndMovers + ".ostrella", handedOver));
    dragFader(columnNamed(window.mixerView(), "Front Left")->slider(), true);
    ASSERT_TRUE(console.files().documents->hasUnsavedChanges());

    ASSERT_TRUE(controller.handleOpenURL(QUrl::fromLocalFile(handedOver)));
    const auto panel = [&] {
        NavigationController* sheet = console.files().documents->presented();
        return sheet ? dynamic_cast<ExternalFileOpenViewController*>(sheet->topViewController()) : nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return panel() != nullptr; }));
    tap(panel()->okButton());
    Button* cancel = alertButton(window.window(), QStringLiteral("Cancel"));
    ASSERT_NE(cancel, nullptr) << "\"Confirm Open\" asks";
    tap(cancel);
    EXPECT_NE(columnNamed(window.mixerView(), "Front Left"), nullptr) << "the show stays";
    ASSERT_NE(panel(), nullptr) << "the panel stays for another answer";
    EXPECT_EQ(screensDisagree(controller, console), "");

    tap(panel()->okButton());
    Button* ok = alertButton(window.window(), QStringLiteral("OK"));
    ASSERT_NE(ok, nullptr);
    tap(ok);
    EXPECT_EQ(columnNamed(window.mixerView(), "Front Left"), nullptr) << "the handed-over show is open";
    EXPECT_FALSE(console.files().documents->isPresenting());
    EXPECT_EQ(screensDisagree(controller, console), "");
}

// A damaged document (an upload cut short) chosen on the documents screen opens with a note that
// it cannot be shown, where the viewer stood blank white as if its pages were still to come.
TEST_F(ConsoleProjectFilesTest, ADamagedDocumentOpensWithANoteThatItCannotBeShown)
{
    QFile damaged(Folders::documents() + "/Rider.pdf");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("%PDF-1.4 cut short");
    damaged.close();

    chooseMainMenuRow(console, MainMenuTableView::OtherDocuments);
    NavigationController* sheet = console.files().documents->presented();
    ASSERT_NE(sheet, nullptr);
    auto* documents = dynamic_cast<OpenOtherDocsViewController*>(sheet->topViewController());
    ASSERT_NE(documents, nullptr);
    const int row = int(documents->items().indexOf("Rider.pdf"));
    ASSERT_GE(row, 0);
    tap(documents->tableView()->cellForRow(0, row));

    sheet = console.files().documents->presented();
    ASSERT_NE(sheet, nullptr);
    auto* viewer = dynamic_cast<DocumentViewController*>(sheet->topViewController());
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->cannotShowNote(), nullptr);
    EXPECT_TRUE(viewer->cannotShowNote()->isVisible());
    EXPECT_EQ(viewer->cannotShowNote()->text(), DocumentViewController::kCannotShowText);
    tap(sheet->navigationBar()->rightView());
    EXPECT_FALSE(console.files().documents->isPresenting()) << "Done closes it";
    EXPECT_EQ(screensDisagree(controller, console), "");
}

// Edits that change what a project saves though no level moves, each made in the window on the
// project opened afresh: opening a project after any of them asks first, where it lost them.
TEST_F(ConsoleProjectFilesTest, EditsThatMoveNoLevelAreUnsavedChangesToo)
{
    MasterPlayViewController& stacks = *console.cues().stackPlay;
    const auto showStacks = [&] { tapSegment(window.masterToolbar()->masterSegmentedControl(), 1); };
    const auto renameInPopover = [](const QString& name) {
        auto* popover = StackSteps::shownPopover<PopUpTextFieldViewController>();
        ASSERT_NE(popover, nullptr);
        typeAndReturn(popover->nameField(), name);
    };
    const struct {
        const char* edit;
        std::function<void()> make;
    } cases[] = {
        {"a track renamed",
            [&] {
                MixerDetailView* column = columnNamed(window.mixerView(), "Front Left");
                ASSERT_NE(column, nullptr);
                doubleTap(column, column->postItView()->geometry().center());
                tap(window.masterToolbar()->trackTitleButton());
                renameInPopover("Front Wash");
            }},
        {"a stack added",
            [&] {
                showStacks();
                tap(stacks.controls().stacksToolbar->viewForItem(stacks.controls().stackAddButton));
            }},
        {"a stack renamed",
            [&] {
                showStacks();
                tap(stacks.controls().cuesLabel);
                renameInPopover("Finale");
            }},
        {"a cue added to a stack",
            [&] {
                showStacks();
                StackSteps::addCues(stacks, {0});
            }},
        {"a stack's items timed",
            [&] {
                showStacks();
                StackSteps::timeItems(stacks, "2.0");
            }},
        {"the loop mode turned",
            [&] {
                showStacks();
                tap(stacks.controls().playLoopButton);
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        ASSERT_FALSE(openAsked(console, ExampleProject::SmallDimmerRig)) << "nothing changed since it was opened";
        c.make();
        EXPECT_EQ(screensDisagree(controller, console), "");
        EXPECT_TRUE(openAsked(console, ExampleProject::SmallDimmerRig));
        EXPECT_EQ(screensDisagree(controller, console), "");
    }
}

// A cue's name, fade and lock, changed in its detail popover, are saved with the project as much as
// a level is: opening another project without asking would lose them.
TEST(ConsoleProjectFilesEditsTest, ACueEditedInItsDetailIsAnUnsavedChange)
{
    ConsoleLaunch launched({.project = ExampleProject::ColourAndMovers, .settings = {kCuePagesShown}});
    Console& console = launched.console;
    const struct {
        const char* edit;
        std::function<void(CueDetailViewController&)> make;
    } cases[] = {
        {"a name typed and Return", [](CueDetailViewController& detail) { typeAndReturn(detail.nameField(), "Dusk"); }},
        {"a fade typed and Return", [](CueDetailViewController& detail) { typeAndReturn(detail.fadeField(), "7"); }},
        {"the fade slider dragged",
            [](CueDetailViewController& detail) {
                const QPoint thumb = detail.fadeSlider()->thumbRect().center().toPoint();
                WindowPointer::drag(*detail.fadeSlider(), thumb, thumb + QPoint(40, 0));
            }},
        {"locked from its bar",
            [](CueDetailViewController& detail) { tap(detail.navigationController()->navigationBar()->leftView()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        ASSERT_FALSE(openAsked(console, ExampleProject::ColourAndMovers)) << "nothing changed since it was opened";
        const CuePtr cue = launched.controller.show().cueScenes.front();
        const QString name = cue->name().value_or(QString());
        const float fade = cue->transitionDurationIn().value_or(0.0f);
        const bool locked = cue->isLocked();
        CueDetailViewController* detail = openCueDetail(console, cue);
        ASSERT_NE(detail, nullptr);
        c.make(*detail);
        closePopover(launched.window);
        ASSERT_TRUE(
            cue->name() != name || cue->transitionDurationIn().value_or(0.0f) != fade || cue->isLocked() != locked)
            << "the cue changed";
        EXPECT_TRUE(openAsked(console, ExampleProject::SmallDimmerRig));
    }
}
} // namespace
