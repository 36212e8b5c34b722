#include "InstantAnimations.h"
#include "PostRecorder.h"
#include "cues/CueDetailImageControlHeader.h"
#include "cues/CueDetailViewController.h"
#include "cues/ImageScrollView.h"
#include "cues/ImagesFolderBrowserController.h"
#include "cues/OpenVizDataViewController.h"
#include "cues/ThumbnailsTableViewCell.h"
#include "platform/foundation/DataHome.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TableViewCell.h"
#include "platform/uikit/View.h"
#include "remote/MIDILearnRequest.h"
#include "remote/RemoteNotifications.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "widgets/GroupedTableView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {
class CuePictureScreensTest : public testing::Test {
protected:
    CuePictureScreensTest() { QDir().mkpath(pictures_.imagesFolder() + QStringLiteral("/thumbnails")); }

    QString addPicture(const QString& name)
    {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        const QString path = QDir(pictures_.imagesFolder()).filePath(name);
        image.save(path);
        return path;
    }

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
    EXPECT_EQ(detail->imageHeaderView()->imageButton()->backgroundImageForState(Button::Normal).size(), QSize(48, 48));
    detail->clearPicture();
    ASSERT_NE(alerts_.lastAlert(), nullptr);
    EXPECT_EQ(alerts_.lastAlert()->title(), QStringLiteral("Confirm Clear Image"));
    FakeAlertPresenter::tap(alerts_.lastAlert(), 0);
    EXPECT_EQ(cue->assignedPicturePath(), QStringLiteral("keep.png"));
    detail->clearPicture();
    FakeAlertPresenter::tap(alerts_.lastAlert(), 1);
    EXPECT_EQ(cue->assignedPicturePath(), QString());
    EXPECT_TRUE(QFile::exists(path));
    // Without a picture, the picture button asks for a source instead of opening the viewer.
    detail->enlargePicture();
    ASSERT_NE(alerts_.lastSheet(), nullptr);
    EXPECT_EQ(alerts_.lastSheet()->title(), QStringLiteral("Choose Source"));
}

TEST_F(CuePictureScreensTest, ViewerOpensOverThePopoverAndCloses)
{
    const InstantAnimations instantAnimations;
    addPicture(QStringLiteral("big.png"));
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setAssignedPicturePath(QStringLiteral("big.png"));
    const auto detail = detailFor(cue);
    detail->enlargePicture();
    ASSERT_NE(detail->imageViewer(), nullptr);
    EXPECT_EQ(detail->imageViewer()->size(), detail->view()->size());
    ASSERT_NE(detail->navigationItem().rightBarButtonItem(), nullptr);
    detail->close();
    EXPECT_EQ(detail->navigationItem().rightBarButtonItem(), nullptr);
}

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
    EXPECT_DOUBLE_EQ(square.maximumZoomScale(), 2.0);
    EXPECT_DOUBLE_EQ(ImageScrollView(QRect(0, 0, 320, 160)).maximumZoomScale(), 3.0);

    // The wheel alone scrolls nothing here; with Ctrl it is a pinch.
    ctrlWheel(&square, 120, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(square.zoomScale(), 1.0);
    ctrlWheel(&square, 120);
    EXPECT_DOUBLE_EQ(square.zoomScale(), ImageScrollView::kWheelNotchZoom);
    // Zooming about the middle keeps the middle in place.
    EXPECT_NEAR(square.contentOffset().x(), 160 * (ImageScrollView::kWheelNotchZoom - 1), 1e-9);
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
    const auto doubleTap = [&view](QPointF at) {
        view.touchesBegan({Touch::at(&view, at, 2)});
        view.touchesEnded({Touch::at(&view, at, 2)});
    };
    doubleTap(QPointF(0, 0));
    EXPECT_DOUBLE_EQ(view.zoomScale(), 2.0);
    EXPECT_EQ(view.contentOffset(), QPointF(0, 0));
    // Dragged far to the left, the picture stops at its right edge.
    const auto dragLeft = [&view] {
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(300, 100));
        QTest::mouseMove(&view, QPoint(200, 100));
        QTest::mouseMove(&view, QPoint(10, 100));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(10, 100));
    };
    dragLeft();
    EXPECT_EQ(view.contentOffset(), QPointF(290, 0));
    dragLeft();
    EXPECT_EQ(view.contentOffset(), QPointF(320, 0));
    doubleTap(QPointF(100, 100));
    EXPECT_DOUBLE_EQ(view.zoomScale(), 1.0);
    EXPECT_EQ(view.contentOffset(), QPointF(0, 0));
}

TEST_F(CuePictureScreensTest, MIDIRowShowsTheLearnedTriggerAndAsksToLearnThisCue)
{
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setCueType(QTXOstrellaCue::FromTracks);
    CueDetailViewController::Services services;
    services.midiAvailable = [] { return true; };
    auto detail = std::make_shared<CueDetailViewController>(cue, pictures_, services);
    detail->viewWillAppear(false);
    EXPECT_EQ(detail->midiRow()->titleForState(Button::Normal), QStringLiteral("MIDI Learn"));
    detail->setMidiCommandText(QStringLiteral("Note On 60"));
    detail->updateData();
    EXPECT_EQ(detail->midiRow()->titleForState(Button::Normal), QStringLiteral("MIDI - Note On 60 "));

    PostRecorder requests{NotificationName::SingleMIDILearnDidEnable};
    detail->view()->show();
    QTest::mouseClick(detail->midiRow(), Qt::LeftButton);
    ASSERT_EQ(requests.posts.size(), 1u);
    const auto* request = requests.posts.front().objectAs<MIDILearnRequest>();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->control, detail->view());
    EXPECT_EQ(std::get<CuePtr>(request->item), cue);
}

TEST_F(CuePictureScreensTest, BrowserShowsFourToARowAndDeletesAfterConfirmation)
{
    for (int i = 0; i < 5; ++i)
        addPicture(QStringLiteral("p%1.png").arg(i));
    ImagesFolderBrowserController browser(pictures_);
    QStringList chosen;
    browser.setDelegate([&](const QString& path) { chosen.append(path); });
    browser.viewWillAppear(false);
    ASSERT_EQ(browser.numberOfRows(), 2);
    EXPECT_TRUE(browser.row(1)->thumbnail(0)->isVisibleTo(browser.row(1)));
    EXPECT_FALSE(browser.row(1)->thumbnail(1)->isVisibleTo(browser.row(1)));
    EXPECT_EQ(browser.row(1)->thumbnail(0)->frame(), QRect(4, 0, 75, 75));
    EXPECT_EQ(browser.row(0)->thumbnail(3)->frame().x(), 241);
    browser.thumbsTableViewCellDidSelectIndex(1, 0);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.front(), browser.items().at(4));

    browser.editSavedFiles();
    browser.thumbsTableViewCellDidSelectIndex(0, 0);
    const QString first = browser.items().front();
    FakeAlertPresenter::tap(alerts_.lastAlert(), 0);
    EXPECT_TRUE(QFile::exists(first));
    for (int left = 5; left > 0; --left) {
        browser.thumbsTableViewCellDidSelectIndex(0, 0);
        EXPECT_EQ(alerts_.lastAlert()->title(), QStringLiteral("Confirm Delete"));
        FakeAlertPresenter::tap(alerts_.lastAlert(), 1);
        EXPECT_EQ(browser.items().size(), left - 1);
    }
    EXPECT_FALSE(browser.isEditing());
    ASSERT_NE(browser.emptyLabel(), nullptr);
    EXPECT_EQ(browser.emptyLabel()->text(), QStringLiteral("No files found"));
    EXPECT_FALSE(browser.editButton()->isEnabled());
}
TEST(OpenVizDataViewControllerTest, SearchNarrowsTheReportsAndChoosingOneAsksForItsImport)
{
    const InstantAnimations instantAnimations;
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
    picker.didSelectRow(0, 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(imports.posts.size(), 1u);
    EXPECT_EQ(*imports.posts.front().objectAs<QString>(), QStringLiteral("/viz/stage right/stage right.txt"));

    // Emptying the text shows every report again at once.
    picker.searchBar()->clear();
    EXPECT_EQ(picker.numberOfRows(0), 3);
    EXPECT_NE(picker.tableView()->cellForRow(0, 2), nullptr);
}
} // namespace
