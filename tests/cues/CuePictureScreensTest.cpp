#include "cues/CueDetailImageControlHeader.h"
#include "cues/CueDetailViewController.h"
#include "cues/ImagesFolderBrowserController.h"
#include "cues/ThumbnailsTableViewCell.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/View.h"
#include "show/QTXOstrellaCue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
    CuePictureFiles pictures_{root_.path()};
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
    Animation::setDurationsZero(true);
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
    Animation::setDurationsZero(false);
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
} // namespace
