/*
 * Exercises the cue picture screens through their public calls, with real image files behind them.
 * The fixture roots a picture store in a temporary directory, and a fake presenter keeps the last
 * alert or sheet so that a test can press its buttons by index. A typical test gives a cue a
 * picture name, builds the detail screen, calls an action, then reads back the cue, the files on
 * disk and the recorded notifications. Recorders have to exist before the action whose posts they
 * count. The zoom view and the report picker need no picture store and are tested without the
 * fixture.
 */
#include "DesktopHome.h"
#include "InstantAnimations.h"
#include "PostRecorder.h"
#include "cues/CameraPickerController.h"
#include "cues/CueDetailImageControlHeader.h"
#include "cues/CueDetailViewController.h"
#include "cues/ImageScrollView.h"
#include "cues/ImagesFolderBrowserController.h"
#include "cues/OpenVizDataViewController.h"
#include "cues/ThumbnailsTableViewCell.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/ActionSheet.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TableViewCell.h"
#include "platform/uikit/View.h"
#include "remote/MIDILearnRequest.h"
#include "remote/MIDISourceSelection.h"
#include "remote/RemoteNotifications.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "widgets/GroupedTableView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {
// The order of the members matters: pictures_ is built from root_.path(), so root_ comes first,
// and destruction in reverse order keeps the directory on disk until the presenter and the store
// are gone.
class CuePictureScreensTest : public testing::Test {
protected:
    // The members are ready when this body runs, so imagesFolder() can be asked here. mkpath also
    // creates missing parents, so one call makes both the images folder and its thumbnails folder;
    // QImage::save creates no directories and would fail without them.
    CuePictureScreensTest() { QDir().mkpath(pictures_.imagesFolder() + QStringLiteral("/thumbnails")); }

    // Writes a yellow 30 by 20 picture and returns its full path for checks on disk. Cues are
    // given the bare file name instead, such as "keep.png". No thumbnail is written here.
    QString addPicture(const QString& name)
    {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        const QString path = QDir(pictures_.imagesFolder()).filePath(name);
        image.save(path);
        return path;
    }

    // Calls viewWillAppear by hand, since nothing in these tests puts the screen on a navigation
    // stack. The services are left at their defaults; the MIDI tests need midiAvailable and so
    // build the controller themselves.
    std::shared_ptr<CueDetailViewController> detailFor(const CuePtr& cue)
    {
        auto detail = std::make_shared<CueDetailViewController>(cue, pictures_, CueDetailViewController::Services{});
        detail->viewWillAppear(false);
        return detail;
    }

    QTemporaryDir root_;
    CuePictureFiles pictures_{DataHome(root_.path())};
    FakeAlertPresenter alerts_;
};

TEST_F(CuePictureScreensTest, VisualiserCueShowsItsFixtureAndNoActions)
{
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setCueType(QTXOstrellaCue::VisualizerData);
    cue->setVisualizerText(QTXOstrellaCue::FixtureName, QStringLiteral("Wash"));
    // An empty value is shown as a dash, which gives the "Spot: -" expected below.
    cue->setVisualizerText(QTXOstrellaCue::Spot, QString());
    const auto detail = detailFor(cue);
    EXPECT_EQ(detail->actionRow(), nullptr);
    ASSERT_NE(detail->visualiserPanel(), nullptr);
    QStringList texts;
    for (Label* label : detail->visualiserPanel()->findChildren<Label*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Fixture: Wash")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Spot: -")));
    // Without a picture, a visualiser cue's picture button does nothing.
    detail->enlargePicture();
    EXPECT_EQ(alerts_.lastSheet(), nullptr);
    EXPECT_EQ(detail->imageViewer(), nullptr);
}

TEST_F(CuePictureScreensTest, ClearingAsksFirstAndKeepsThePictureFile)
{
    const QString path = addPicture(QStringLiteral("keep.png"));
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setAssignedPicturePath(QStringLiteral("keep.png"));
    const auto detail = detailFor(cue);
    // The file is 30 by 20, but the button carries a 48 by 48 image, so it shows a square version
    // and not the file as it is.
    EXPECT_EQ(detail->imageHeaderView()->imageButton()->backgroundImageForState(Button::Normal).size(), QSize(48, 48));
    detail->clearPicture();
    ASSERT_NE(alerts_.lastAlert(), nullptr);
    EXPECT_EQ(alerts_.lastAlert()->title(), QStringLiteral("Confirm Clear Image"));
    // Button 0 backs out and button 1 confirms. Backing out is tried first, while there is still a
    // picture name to lose.
    FakeAlertPresenter::tap(alerts_.lastAlert(), 0);
    EXPECT_EQ(cue->assignedPicturePath(), QStringLiteral("keep.png"));
    detail->clearPicture();
    FakeAlertPresenter::tap(alerts_.lastAlert(), 1);
    // The path is an optional, and an unset optional compares unequal to any string. The check
    // therefore holds only if clearing stores an empty string instead of resetting the optional.
    EXPECT_EQ(cue->assignedPicturePath(), QString());
    EXPECT_TRUE(QFile::exists(path));
    // Without a picture, the picture button asks for a source instead of opening the viewer.
    detail->enlargePicture();
    ASSERT_NE(alerts_.lastSheet(), nullptr);
    EXPECT_EQ(alerts_.lastSheet()->title(), QStringLiteral("Choose Source"));
}

TEST_F(CuePictureScreensTest, ViewerOpensOverThePopoverAndCloses)
{
    // A named local keeps the guard alive until the test ends; an unnamed temporary would be
    // destroyed at the end of this statement.
    const InstantAnimations instantAnimations;
    addPicture(QStringLiteral("big.png"));
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setAssignedPicturePath(QStringLiteral("big.png"));
    const auto detail = detailFor(cue);
    detail->enlargePicture();
    ASSERT_NE(detail->imageViewer(), nullptr);
    EXPECT_EQ(detail->imageViewer()->size(), detail->view()->size());
    // The bar button marks the open viewer: it is there after enlargePicture() and gone after
    // close().
    ASSERT_NE(detail->navigationItem().rightBarButtonItem(), nullptr);
    detail->close();
    EXPECT_EQ(detail->navigationItem().rightBarButtonItem(), nullptr);
}

// Sends one wheel event to the middle of the view. The delta is in eighths of a degree, so 120 is
// one notch of a common mouse wheel, and a negative delta turns it the other way. sendEvent
// delivers before it returns and does not take ownership, so the event can live on the stack and
// the zoom can be read on the next line.
void ctrlWheel(QWidget* view, int delta, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    const QPointF at(view->width() / 2.0, view->height() / 2.0);
    QWheelEvent wheel(
        at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
}

TEST(ImageScrollViewTest, ZoomStaysBetweenOneAndTheRatioPlusOne)
{
    ImageScrollView square(QRect(0, 0, 320, 320));
    // The limit is the longer side divided by the shorter, plus one: 320 / 320 + 1 = 2 for the
    // square, and 320 / 160 + 1 = 3 for the wide view.
    EXPECT_DOUBLE_EQ(square.maximumZoomScale(), 2.0);
    EXPECT_DOUBLE_EQ(ImageScrollView(QRect(0, 0, 320, 160)).maximumZoomScale(), 3.0);

    // The wheel alone scrolls nothing here; with Ctrl it is a pinch.
    ctrlWheel(&square, 120, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(square.zoomScale(), 1.0);
    ctrlWheel(&square, 120);
    // At scale k the content point under the middle moves from 160 to 160 * k. The offset must
    // grow by the difference, 160 * (k - 1), for that point to stay where it is on the screen.
    EXPECT_DOUBLE_EQ(square.zoomScale(), ImageScrollView::kWheelNotchZoom);
    // Zooming about the middle keeps the middle in place.
    EXPECT_NEAR(square.contentOffset().x(), 160 * (ImageScrollView::kWheelNotchZoom - 1), 1e-9);
    // More notches are sent than the range needs, so the scale has to stop exactly at 2 and, on
    // the way back, exactly at 1. The offset must return to zero as well, or the unzoomed picture
    // would stand displaced.
    for (int notch = 0; notch < 10; ++notch)
        ctrlWheel(&square, 120);
    EXPECT_DOUBLE_EQ(square.zoomScale(), 2.0);
    for (int notch = 0; notch < 20; ++notch)
        ctrlWheel(&square, -120);
    EXPECT_DOUBLE_EQ(square.zoomScale(), 1.0);
    EXPECT_EQ(square.contentOffset(), QPointF(0, 0));
}

TEST(ImageScrollViewTest, DoubleTapZoomsInAndOutAndADragStaysInsideThePicture)
{
    ImageScrollView view(QRect(0, 0, 320, 320));
    view.show();
    // The last argument of Touch::at is the tap count; 2 makes a single press and release count as
    // a double tap.
    const auto doubleTap = [&view](QPointF at) {
        view.touchesBegan({Touch::at(&view, at, 2)});
        view.touchesEnded({Touch::at(&view, at, 2)});
    };
    // Zooming about the tapped corner leaves the offset at zero, which gives the drags below a
    // known start.
    doubleTap(QPointF(0, 0));
    EXPECT_DOUBLE_EQ(view.zoomScale(), 2.0);
    EXPECT_EQ(view.contentOffset(), QPointF(0, 0));
    // Dragged far to the left, the picture stops at its right edge.
    const auto dragLeft = [&view] {
        // Moves the pointer 290 pixels to the left, from 300 to 10, with a stop at 200. The height
        // stays at 100, so the vertical offset has no reason to change.
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(300, 100));
        QTest::mouseMove(&view, QPoint(200, 100));
        QTest::mouseMove(&view, QPoint(10, 100));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(10, 100));
    };
    // At scale 2 the content is 640 wide in a view of 320, so the offset can reach 640 - 320 =
    // 320. The first drag gives 0 + 290 = 290; the second would give 580 and is held at 320.
    dragLeft();
    EXPECT_EQ(view.contentOffset(), QPointF(290, 0));
    dragLeft();
    EXPECT_EQ(view.contentOffset(), QPointF(320, 0));
    // With the view zoomed in, a double tap goes back to scale 1 and drops the offset, whatever
    // point is tapped.
    doubleTap(QPointF(100, 100));
    EXPECT_DOUBLE_EQ(view.zoomScale(), 1.0);
    EXPECT_EQ(view.contentOffset(), QPointF(0, 0));
}

TEST_F(CuePictureScreensTest, MIDIRowShowsTheLearnedTriggerAndAsksToLearnThisCue)
{
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setCueType(QTXOstrellaCue::FromTracks);
    CueDetailViewController::Services services;
    // The services are handed over in the constructor, so the callback is set before the
    // controller is built.
    services.midiAvailable = [] { return true; };
    auto detail = std::make_shared<CueDetailViewController>(cue, pictures_, services);
    detail->viewWillAppear(false);
    EXPECT_EQ(detail->midiRow()->titleForState(Button::Normal), QStringLiteral("MIDI Learn"));
    // The text is set first and then shown by updateData(). The title expected below ends in a
    // space after the command, and the comparison is exact.
    detail->setMidiCommandText(QStringLiteral("Note On 60"));
    detail->updateData();
    EXPECT_EQ(detail->midiRow()->titleForState(Button::Normal), QStringLiteral("MIDI - Note On 60 "));

    PostRecorder requests{NotificationName::SingleMIDILearnDidEnable};
    detail->view()->show();
    QTest::mouseClick(detail->midiRow(), Qt::LeftButton);
    ASSERT_EQ(requests.posts.size(), 1u);
    const auto* request = requests.posts.front().objectAs<MIDILearnRequest>();
    ASSERT_NE(request, nullptr);
    // The request names the screen's whole view as its control, not the row that was clicked. Its
    // item is a variant, and std::get throws if it holds something other than a cue.
    EXPECT_EQ(request->control, detail->view());
    EXPECT_EQ(std::get<CuePtr>(request->item), cue);
}

TEST_F(CuePictureScreensTest, TheMIDIRowFollowsSourcesComingAndGoingWhileShown)
{
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setCueType(QTXOstrellaCue::FromTracks);
    // The callback holds a reference to this flag, so the flag is declared before the controller
    // and outlives it.
    bool connected = false;
    CueDetailViewController::Services services;
    services.midiAvailable = [&connected] { return connected; };
    auto detail = std::make_shared<CueDetailViewController>(cue, pictures_, services);
    detail->viewWillAppear(false);
    auto& center = NotificationCenter::defaultCenter();
    EXPECT_FALSE(detail->midiRow()->isEnabled());
    // The flag changes before the post, because the screen asks midiAvailable while it handles the
    // notification. The row is read straight after, so the handling has to be finished when post()
    // returns.
    connected = true;
    center.post(MIDISourceSelection::deviceConnectedNotification);
    EXPECT_TRUE(detail->midiRow()->isEnabled());
    connected = false;
    center.post(MIDISourceSelection::deviceDisconnectedNotification);
    EXPECT_FALSE(detail->midiRow()->isEnabled());
    // From here on the row keeps its last state. The flag and the notification are the same as in
    // the first connection, so a listener left registered would enable the row again.
    detail->viewWillDisappear(false);
    connected = true;
    center.post(MIDISourceSelection::deviceConnectedNotification);
    EXPECT_FALSE(detail->midiRow()->isEnabled()) << "a screen no longer shown does not listen";
}

TEST_F(CuePictureScreensTest, SourcesAreTheAlbumTheCameraAndTheFolderWithTheCameraOnlyWhereOneIs)
{
    const auto detail = detailFor(std::make_shared<QTXOstrellaCue>());
    detail->assignPicture();
    ActionSheet* sheet = alerts_.lastSheet();
    ASSERT_NE(sheet, nullptr);
    QStringList rows;
    for (int index = 0; index < sheet->numberOfButtons(); ++index)
        rows.append(sheet->buttonTitleAtIndex(index));
    EXPECT_EQ(rows, (QStringList{"Photo Album", "Camera", "Images Folder", "Cancel"}));
    // Whether a camera exists depends on the machine, so the expected state and reason are worked
    // out from the same query. The tap on the disabled row can be tried only where there is none.
    const bool camera = CameraPickerController::hasCamera();
    EXPECT_EQ(sheet->isButtonEnabled(CuePictureControls::CameraButton), camera);
    EXPECT_EQ(sheet->disabledReasonAtIndex(CuePictureControls::CameraButton),
        camera ? QString() : QStringLiteral("No camera found"));
    if (!camera) {
        FakeAlertPresenter::tap(sheet, CuePictureControls::CameraButton);
        EXPECT_TRUE(sheet->isVisible()) << "a disabled row answers nothing";
        EXPECT_EQ(detail->cameraPicker(), nullptr);
    }
}

// No camera is needed: the still goes in where the camera hands its capture over.
TEST_F(CuePictureScreensTest, ACapturedStillIsKeptInTheAlbumAndBecomesANewPictureWithItsThumbnails)
{
    const InstantAnimations instantAnimations;
    // Supplies the pictures folder in which the album copy is counted further down, so it has to
    // be in place before the still is captured.
    const DesktopHome desktop;
    PostRecorder cameraOn(NotificationName::TurnOnCameraNotification);
    PostRecorder cameraOff(NotificationName::TurnOffCameraNotification);
    PostRecorder stackCaches(NotificationName::UpdateStacksImageCache);
    PostRecorder coverFlow(NotificationName::UpdateCoverFlow);
    const QString old = addPicture(QStringLiteral("old.png"));
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setAssignedPicturePath(QStringLiteral("old.png"));
    // Showing the detail is what creates the old picture's thumbnails; addPicture wrote just the
    // picture. The assertion on the old thumbnail makes sure of that, as its absence at the end
    // would otherwise prove nothing.
    const auto detail = detailFor(cue);
    const QString oldThumbnail = pictures_.imagesFolder() + QStringLiteral("/thumbnails/old_48rnd.png");
    ASSERT_TRUE(QFile::exists(oldThumbnail));

    detail->openCamera();
    ASSERT_NE(detail->cameraPicker(), nullptr);
    EXPECT_EQ(cameraOn.posts.size(), 1u);
    QImage still(1600, 1200, QImage::Format_RGB32);
    still.fill(Qt::darkGreen);
    detail->cameraPicker()->imageCaptured(still);
    // Work that the capture puts in the event queue has to run before the cue, the files and the
    // posts are examined.
    QCoreApplication::processEvents();

    const QString name = cue->assignedPicturePath().value_or(QString());
    // The new name is digits, a dot, six digits and the extension, for instance "12.000345.jpg".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d{6}\\.jpg$")).match(name).hasMatch())
        << name.toStdString();
    const QDir images(pictures_.imagesFolder());
    // The 1600 by 1200 still ends up square, so its 4:3 shape is not kept. QImageReader can take
    // the size from the file without decoding the pixels.
    EXPECT_EQ(QImageReader(images.filePath(name)).size(), QSize(800, 800));
    // The name holds two dots, so the stem comes from the store's own baseName() and is not cut
    // off by hand.
    const QString base = CuePictureFiles::baseName(name);
    const std::pair<const char*, int> thumbnails[]
        = {{"_256sq.jpg", 256}, {"_72sq.jpg", 72}, {"_57sq.jpg", 57}, {"_48rnd.png", 48}};
    for (const auto& [suffix, side] : thumbnails)
        EXPECT_EQ(QImageReader(images.filePath(QStringLiteral("thumbnails/") + base + QLatin1String(suffix))).size(),
            QSize(side, side))
            << suffix;
    EXPECT_FALSE(QFile::exists(oldThumbnail)) << "the old picture's thumbnails go";
    EXPECT_TRUE(QFile::exists(old)) << "the old picture stays";
    EXPECT_EQ(QDir(desktop.pictures()).entryList({"*.jpg"}, QDir::Files).size(), 1)
        << "the photo is kept in the album too";
    EXPECT_EQ(stackCaches.posts.size(), 1u);
    ASSERT_EQ(coverFlow.posts.size(), 1u);
    EXPECT_EQ(*coverFlow.posts.front().objectAs<CuePtr>(), cue);
    EXPECT_EQ(cameraOff.posts.size(), 1u);
    EXPECT_EQ(detail->cameraPicker(), nullptr) << "the picker closed";
    // Pixel (24, 24) is the middle of the 48 by 48 image, well away from its corners. Dark green
    // is (0, 128, 0) and the old picture's yellow is (255, 255, 0), so the red value tells the two
    // apart; the margin of 8 allows for JPEG loss.
    const QColor shown
        = detail->imageHeaderView()->imageButton()->backgroundImageForState(Button::Normal).pixels().pixelColor(24, 24);
    EXPECT_NEAR(shown.green(), 128, 8) << "the button shows the new picture";
    EXPECT_NEAR(shown.red(), 0, 8);
}

TEST_F(CuePictureScreensTest, BrowserShowsFourToARowAndDeletesAfterConfirmation)
{
    for (int i = 0; i < 5; ++i)
        addPicture(QStringLiteral("p%1.png").arg(i));
    ImagesFolderBrowserController browser(pictures_);
    QStringList chosen;
    browser.setDelegate([&](const QString& path) { chosen.append(path); });
    browser.viewWillAppear(false);
    // Five pictures at four to a row fill one row and put a single thumbnail in the second.
    // isVisibleTo answers relative to the row, so the browser itself need not be on screen.
    ASSERT_EQ(browser.numberOfRows(), 2);
    EXPECT_TRUE(browser.row(1)->thumbnail(0)->isVisibleTo(browser.row(1)));
    EXPECT_FALSE(browser.row(1)->thumbnail(1)->isVisibleTo(browser.row(1)));
    // Thumbnails are 75 wide with gaps of 4, so column c starts at 4 + 79 * c; the fourth, c = 3,
    // starts at 241.
    EXPECT_EQ(browser.row(1)->thumbnail(0)->frame(), QRect(4, 0, 75, 75));
    EXPECT_EQ(browser.row(0)->thumbnail(3)->frame().x(), 241);
    // The arguments are row and column, so (1, 0) means item 1 * 4 + 0 = 4, the last of the five.
    browser.thumbsTableViewCellDidSelectIndex(1, 0);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.front(), browser.items().at(4));

    // In edit mode a selection asks to delete the file instead of passing it to the delegate.
    browser.editSavedFiles();
    browser.thumbsTableViewCellDidSelectIndex(0, 0);
    // The path is copied because the item list shrinks as files are deleted.
    const QString first = browser.items().front();
    FakeAlertPresenter::tap(alerts_.lastAlert(), 0);
    EXPECT_TRUE(QFile::exists(first));
    // The first item is deleted each time, and the remaining ones move up to take its place. With
    // `left` running from 5 down to 1, the sizes after the deletions are 4, 3, 2, 1 and 0.
    for (int left = 5; left > 0; --left) {
        browser.thumbsTableViewCellDidSelectIndex(0, 0);
        EXPECT_EQ(alerts_.lastAlert()->title(), QStringLiteral("Confirm Delete"));
        FakeAlertPresenter::tap(alerts_.lastAlert(), 1);
        EXPECT_EQ(browser.items().size(), left - 1);
    }
    // Deleting the last file ends edit mode by itself; nothing here switches it off.
    EXPECT_FALSE(browser.isEditing());
    ASSERT_NE(browser.emptyLabel(), nullptr);
    EXPECT_EQ(browser.emptyLabel()->text(), QStringLiteral("No files found"));
    EXPECT_FALSE(browser.editButton()->isEnabled());
}
TEST(OpenVizDataViewControllerTest, SearchNarrowsTheReportsAndChoosingOneAsksForItsImport)
{
    const InstantAnimations instantAnimations;
    // The picker gets two callbacks: one lists the project names, the other turns a name into a
    // path. arg() replaces both places marked %1, so "Rig" gives "/viz/Rig/Rig.txt".
    OpenVizDataViewController picker(
        [] {
            return QStringList{"Stage Left", "Rig", "stage right"};
        },
        [](const QString& project) { return QStringLiteral("/viz/%1/%1.txt").arg(project); });
    picker.viewWillAppear(false);
    EXPECT_EQ(picker.numberOfRows(0), 3);
    EXPECT_EQ(picker.titleForHeader(0), QStringLiteral("Pick a file"));

    // Typing stores the text; the search key shows the matches, in any case.
    picker.searchBar()->setText(QStringLiteral("STAGE"));
    EXPECT_EQ(picker.searchText(), QStringLiteral("STAGE"));
    picker.searchBar()->pressReturn();
    EXPECT_EQ(picker.shownItems(), QStringList({"Stage Left", "stage right"}));
    EXPECT_EQ(picker.tableView()->cellForRow(0, 1)->textLabel()->text(), QStringLiteral("stage right"));

    PostRecorder imports{NotificationName::LoadVizDataFromFile};
    // The row counts within the matches: row 1 is "stage right" here, but "Rig" in the full list.
    // Using the full list would import the wrong report.
    picker.didSelectRow(0, 1);
    // The event loop runs before the recorder is read, so a request posted through the queue is
    // counted too.
    QCoreApplication::processEvents();
    ASSERT_EQ(imports.posts.size(), 1u);
    EXPECT_EQ(*imports.posts.front().objectAs<QString>(), QStringLiteral("/viz/stage right/stage right.txt"));

    // Emptying the text shows every report again at once.
    picker.searchBar()->clear();
    EXPECT_EQ(picker.numberOfRows(0), 3);
    EXPECT_NE(picker.tableView()->cellForRow(0, 2), nullptr);
}
} // namespace
