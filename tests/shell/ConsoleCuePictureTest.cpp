/*
 * Runs two ways of getting pictures into cues through the launched console's own screens. The
 * first test assigns a picture and a name in the cue detail, saves, opens another project and
 * comes back, so what it then reads belongs to the reopened show. The second writes a report and
 * one picture to disk and imports them through the add menu. In both, the files must be on disk
 * before the screen that lists them is opened. The screens are compared with the controller's
 * state after the larger steps.
 */
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "InstantAnimations.h"
#include "TestHome.h"
#include "core/OstrellaAppDelegate.h"
#include "core/ProjectStore.h"
#include "core/SettingsDefaults.h"
#include "cues/CueDetailImageControlHeader.h"
#include "cues/CueDetailPresenter.h"
#include "cues/CueDetailViewController.h"
#include "cues/CuePictureFiles.h"
#include "cues/CueSceneDetailView.h"
#include "cues/FullScreenImageContainerView.h"
#include "cues/ImageScrollView.h"
#include "cues/ImagesFolderBrowserController.h"
#include "cues/OpenVizDataViewController.h"
#include "cues/ThumbnailsTableViewCell.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/Folders.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/TableViewCell.h"
#include "platform/uikit/TextField.h"
#include "shell/AddMenuPresenter.h"
#include "shell/Console.h"
#include "shell/ControlsAddMenuTableView.h"
#include "shell/CuePagesGrid.h"
#include "shell/MainWindow.h"
#include "shell/MasterControlViewController.h"
#include "shell/MasterToolbar.h"
#include "shell/ToolbarMenus.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "show/ShowData.h"
#include "widgets/CueNameButton.h"
#include "widgets/GroupedTableView.h"
#include "widgets/PopoverHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <gtest/gtest.h>

// The console end to end: a cue gets a picture from the images folder and a new name in its
// detail popover, the project is saved and opened again, and the cue's pad opens a detail
// that shows the same picture under the same name.
namespace {
// The same string names the file on disk and is the path the cue must store, which shows that the
// cue keeps a name relative to the images folder.
const QString kPicture = QStringLiteral("look.png");
const QString kNewName = QStringLiteral("Sunset Wash");

using namespace ConsoleSteps;

TEST(ConsoleCuePictureTest, PictureAndNameGivenInTheDetailComeBackWithTheProject)
{
    ConsoleLaunch launched({.project = ExampleProject::ColourAndMovers, .settings = {kCuePagesShown}});
    OstrellaAppDelegate& controller = launched.controller;
    Console& console = launched.console;
    MainWindow& window = launched.window;
    ASSERT_FALSE(controller.show().cueScenes.empty());
    const CuePictureFiles pictures(DataHome::standard());
    // Qt's dark magenta is red 128, green 0, blue 128; the thumbnail's centre is checked against
    // the first two at the end.
    QImage look(120, 80, QImage::Format_RGB32);
    look.fill(Qt::darkMagenta);
    ASSERT_TRUE(look.save(QDir(pictures.imagesFolder()).filePath(kPicture)));

    CueDetailViewController* detail = openCueDetail(console, controller.show().cueScenes.front());
    ASSERT_NE(detail, nullptr) << "the first cue's pad opens its detail";
    EXPECT_EQ(screensDisagree(controller, console), "");
    tap(detail->imageHeaderView()->imageAssignButton());
    // The button is asserted first and then looked up again for the tap, so a missing sheet stops
    // the test before a null button is used.
    ASSERT_NE(alertButton(window.window(), QStringLiteral("Images Folder")), nullptr) << "the source is asked for";
    tap(alertButton(window.window(), QStringLiteral("Images Folder")));
    ImagesFolderBrowserController* browser = detail->imagesBrowser();
    ASSERT_NE(browser, nullptr);
    // The picture saved above is the only one in the folder, so row 0, thumbnail 0 must be it.
    ASSERT_EQ(browser->items().size(), 1);
    tap(browser->row(0)->thumbnail(0));
    EXPECT_EQ(detail->imagesBrowser(), nullptr) << "the detail took the popover back";

    typeAndReturn(detail->nameField(), kNewName);
    // This pointer is kept past the reopening below, where it stands for the cue of the show
    // before.
    const CuePtr cue = controller.show().cueScenes.front();
    EXPECT_EQ(cue->name(), kNewName);
    EXPECT_EQ(cue->assignedPicturePath(), kPicture);
    closePopover(window);
    EXPECT_EQ(screensDisagree(controller, console), "");

    saveProjectAs(console, QStringLiteral("Pictures"));
    // Opening another project in between replaces the show, so the name and picture read
    // afterwards cannot be left over from the edit.
    openProject(console, QStringLiteral("Small Dimmer Rig"));
    EXPECT_EQ(screensDisagree(controller, console), "");
    openProject(console, QStringLiteral("Pictures"));
    const CuePtr reopened = controller.show().cueScenes.front();
    // `cue` still holds the old object, so its address cannot have been reused: a different
    // pointer means a newly loaded cue.
    ASSERT_NE(reopened, cue);
    EXPECT_EQ(reopened->name(), kNewName);
    EXPECT_EQ(window.cuePagesGrid()->detailViewForItem(reopened)->label()->text(), kNewName);
    EXPECT_EQ(screensDisagree(controller, console), "");

    // The popover was closed before the save, so the detail is opened again and the old pointer
    // replaced.
    detail = openCueDetail(console, reopened);
    ASSERT_NE(detail, nullptr);
    const Image shown = detail->imageHeaderView()->imageButton()->backgroundImageForState(Button::Normal);
    // Asserted because the pixel read below, (24, 24), is the centre only of a 48 x 48 picture.
    ASSERT_EQ(shown.size(), QSize(48, 48)) << "the picture's own thumbnail, not the default picture";
    const QColor centre = shown.pixels().pixelColor(24, 24);
    // The tolerance of 8 leaves room for rounding when the picture is scaled and stored: red may
    // lie from 120 to 136.
    EXPECT_NEAR(centre.red(), 128, 8);
    EXPECT_NEAR(centre.green(), 0, 8);

    // The picture opens full size in the popover; Ctrl and the wheel zoom it; Close ends it.
    tap(detail->imageHeaderView()->imageButton());
    ASSERT_NE(detail->imageViewer(), nullptr);
    ImageScrollView* viewer = detail->imageViewer()->scrollView();
    // Qt counts the wheel in eighths of a degree, 120 to a usual notch, so 240 is two notches. The
    // zoom has to grow from 1.0 without passing the viewer's maximum.
    WindowPointer::wheel(*viewer, viewer->rect().center(), QPoint(0, 240), Qt::ControlModifier);
    EXPECT_GT(viewer->zoomScale(), 1.0);
    EXPECT_LE(viewer->zoomScale(), viewer->maximumZoomScale());
    ASSERT_NE(detail->navigationItem().rightBarButtonItem(), nullptr);
    tap(detail->navigationController()->navigationBar()->rightView());
    EXPECT_EQ(detail->imageViewer(), nullptr);
    closePopover(window);
    EXPECT_EQ(screensDisagree(controller, console), "");
}
// A visualiser report uploaded into its project folder is picked from the add menu and
// becomes cues, one per fixture line whose picture is there.
TEST(ConsoleCuePictureTest, AVisualiserReportPickedFromTheAddMenuBecomesCues)
{
    ConsoleLaunch launched;
    OstrellaAppDelegate& controller = launched.controller;
    Console& console = launched.console;
    MainWindow& window = launched.window;
    // The folder's name is what the picker lists later, and the report inside carries the same
    // name: Rig/Rig.txt.
    const QString project = QDir(DataHome::standard().visualiser()).filePath(QStringLiteral("Rig"));
    ASSERT_TRUE(QDir().mkpath(project));
    QImage wash(64, 48, QImage::Format_RGB32);
    wash.fill(Qt::blue);
    // Only wash.png is written. The report also names missing.png, which gives the import one line
    // with a picture and one without.
    ASSERT_TRUE(wash.save(QDir(project).filePath(QStringLiteral("wash.png"))));
    QFile report(QDir(project).filePath(QStringLiteral("Rig.txt")));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    // Saved with CR LF: the carriage return stays on the last column, here the channel.
    report.write("Image\tFixture\tPosition\tUnit\tChannel\r\n"
                 "wash.png\tWash\tTruss 1\t1\t4\r\n"
                 "missing.png\tSpot\tTruss 2\t2\t5\r\n");
    // Closing flushes the buffered text to disk; the import could otherwise find an empty or
    // partial report.
    report.close();

    tapItem(window.masterToolbar(), window.masterToolbar()->addButton());
    AddMenuPresenter& add = *console.menus().addMenu.get();
    ASSERT_NE(add.addMenu(), nullptr);
    TableViewCell* fromReport = add.addMenu()->tableView()->cellForRow(ControlsAddMenuTableView::NewCue, 2);
    ASSERT_NE(fromReport, nullptr) << "the menu offers the visualiser reports";
    // Brought into view first, so that the tap lands on a row that is on screen.
    add.addMenu()->tableView()->scrollToRow(ControlsAddMenuTableView::NewCue, 2);
    tap(fromReport);
    OpenVizDataViewController* picker = add.vizDataPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(add.addMenuNavController()->topViewController(), picker);
    // With a single project in the list, row 0 is certain to be the one made above.
    ASSERT_EQ(picker->items(), QStringList{QStringLiteral("Rig")});
    tap(picker->tableView()->cellForRow(0, 0));

    const CueList& cues = controller.show().cueScenes;
    // The cue's name joins three columns in the order position, unit, fixture: the line with Wash,
    // Truss 1 and 1 becomes "Truss 1 | 1 | Wash".
    const auto imported = std::find_if(cues.begin(), cues.end(),
        [](const CuePtr& cue) { return cue->name() == QStringLiteral("Truss 1 | 1 | Wash"); });
    // Stops the test before the iterator is dereferenced if no cue has that name.
    ASSERT_NE(imported, cues.end());
    EXPECT_EQ((*imported)->cueType(), QTXOstrellaCue::VisualizerData);
    EXPECT_EQ(std::count_if(cues.begin(), cues.end(),
                  [](const CuePtr& cue) { return cue->name() == QStringLiteral("Truss 2 | 2 | Spot"); }),
        0)
        << "no cue for a missing picture";
    // Picking the project also ends the menu: the popover is gone without a separate close.
    EXPECT_FALSE(window.popovers().isPopoverVisible());
    EXPECT_EQ(screensDisagree(controller, console), "");
}
} // namespace
