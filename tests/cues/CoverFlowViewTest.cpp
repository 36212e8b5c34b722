/*
 * Checks the cover flow view and its two helpers, the tile geometry and the tile cache, without a
 * presenter. A small delegate supplies plain pictures and records what the view reports. Touches
 * are handed straight to the view, and drawing goes into an image whose pixels can be read back.
 * The lock is tested through a passcode checker passed to the view's constructor and the alerts it
 * puts up.
 */
#include "cues/CoverFlowView.h"

#include "cues/CoverFlowTileCache.h"
#include "cues/CoverFlowTileGeometry.h"
#include "cues/CoverFlowViewDelegate.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/ManualScreenTime.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>
#include <vector>

namespace {

class PictureRow final : public CoverFlowViewDelegate {
public:
    explicit PictureRow(int count)
        : count_(count)
    {
    }
    // The three reports are stored in the order they arrive, so a test can tell a missing call
    // from a repeated one.
    void flowCoverDidChangeIndex(int index) override { middles.push_back(index); }
    void exitFlowCoverMode() override { ++exits; }
    void flowCoverDidSelect(int index) override { selected.push_back(index); }
    QImage flowCoverPicture(int index) override
    {
        ++picturesAsked;
        QImage picture(40, 20, QImage::Format_RGB32);
        // Hues step by 30 degrees and start over at index 12. Saturation and brightness stay at
        // 200, so no picture is black and a drawn tile stands out from the black that render()
        // fills in.
        picture.fill(QColor::fromHsv(index * 30 % 360, 200, 200));
        return picture;
    }
    int flowCoverNumberImages() override { return count_; }

    std::vector<int> middles, selected;
    int exits = 0;
    int picturesAsked = 0;

private:
    int count_;
};

// Calls draw() directly, so the view need not be shown. The image is filled with black first, so a
// pixel that is still black was not painted over with a picture.
QImage render(CoverFlowView& view)
{
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    view.draw(painter);
    return image;
}

TEST(CoverFlowTileGeometryTest, TilesSpreadFromTheMiddleAndTheMirrorHangsBelow)
{
    // For a view of 1000 × 500 half the width is 500, so 0.45 of it is 225 and the middle tile is
    // 450 wide.
    const CoverFlowTileGeometry geometry(QSizeF(1000, 500), false);
    const QRectF middle = geometry.tile(0).boundingRect();
    // Half-width 0.45 of half the view, square on screen.
    EXPECT_NEAR(middle.width(), 450, 1e-6);
    EXPECT_NEAR(middle.height(), 450, 1e-6);
    EXPECT_NEAR(middle.center().x(), 500, 1e-6);
    EXPECT_NEAR(geometry.reflection(0).boundingRect().top(), middle.bottom(), 1e-6);
    struct Case {
        // The first neighbour stands at 0.5 and each further one 0.1 farther out, so distance 6
        // gives 0.5 + 5 × 0.1 = 1.0. Negative distances mirror this to the left.
        double distance;
        double centreX; // where the tile is placed, in view units -1 … 1
    };
    // The perspective pulls the drawn centre of a turned tile a little outward.
    for (const Case& c : {Case{1, 0.5}, Case{2, 0.6}, Case{6, 1.0}, Case{-2, -0.6}}) {
        const QPolygonF tile = geometry.tile(c.distance);
        // Corners run top left, top right, bottom right, bottom left. The mean x of the top two is
        // turned from pixels into view units: 750 / 500 - 1 = 0.5.
        const double centre = (tile[0].x() + tile[1].x()) / 2 / 500 - 1;
        EXPECT_NEAR(centre, c.centreX, 0.1) << c.distance;
        EXPECT_GT(std::abs(centre), std::abs(c.centreX)) << c.distance;
        // The edge farther from the middle is the taller one.
        const double leftEdge = tile[3].y() - tile[0].y();
        const double rightEdge = tile[2].y() - tile[1].y();
        EXPECT_EQ(c.distance > 0, rightEdge > leftEdge) << c.distance;
    }
}

TEST(CoverFlowTileCacheTest, KeepsAtMostEighteenTilesAndRebuildsDroppedOnes)
{
    int asked = 0;
    // The loader returns a null picture, yet the cached tile is still 256 × 256, so a cue without
    // a picture gets a tile of the usual size.
    CoverFlowTileCache cache([&](int) {
        ++asked;
        return QImage();
    });
    for (int i = 0; i < 30; ++i)
        cache.tile(i);
    EXPECT_EQ(cache.size(), CoverFlowTileCache::kCapacity);
    EXPECT_EQ(cache.tile(29).picture.size(), QSize(256, 256));
    // Tile 29 was still cached, so reading it above asked for nothing and the count stays at 30.
    // Tile 0 had been dropped, so reading it next makes 31.
    EXPECT_EQ(asked, 30);
    cache.tile(0);
    EXPECT_EQ(asked, 31);
}

// Both members outlive the views, which are locals of the tests.
class CoverFlowViewTest : public testing::Test {
protected:
    ManualScreenTime time_;
    FakeAlertPresenter alerts_;
};

TEST_F(CoverFlowViewTest, WithoutPicturesNothingIsDrawnAndTouchesReportZero)
{
    PictureRow none(0);
    CoverFlowView view(QRect(0, 0, 1024, 768));
    view.setDelegate(&none);
    const QImage image = render(view);
    EXPECT_EQ(image.pixelColor(512, 384), QColor(Qt::black));
    view.touchesBegan({Touch::at(&view, QPointF(512, 384))});
    view.touchesEnded({Touch::at(&view, QPointF(512, 384))});
    // A touch reports index 0 even with no pictures, so a delegate must not take a reported index
    // as proof that such a picture exists.
    EXPECT_EQ(none.middles.back(), 0);
    EXPECT_EQ(view.offset(), 0.0);
}

TEST_F(CoverFlowViewTest, TappingTheMiddleTogglesItsFrameAndTapsOutsideTheSquareDoNothing)
{
    PictureRow row(10);
    CoverFlowView view(QRect(0, 0, 1024, 768));
    view.setDelegate(&row);
    view.setOffset(4);
    for (int tap = 0; tap < 2; ++tap) {
        view.touchesBegan({Touch::at(&view, QPointF(512, 384))});
        // The finger lifts two points from where it landed, which still counts as a tap.
        view.touchesEnded({Touch::at(&view, QPointF(514, 386))});
    }
    view.touchesBegan({Touch::at(&view, QPointF(10, 384))});
    view.touchesEnded({Touch::at(&view, QPointF(10, 384))});
    // Two entries for three touches: the one at x 10 was not reported. The first tap selects tile
    // 4 and the second clears it, so the selected index is back at -1.
    EXPECT_EQ(row.selected, (std::vector<int>{4, 4}));
    EXPECT_EQ(view.selectedIndex(), -1);
    EXPECT_NE(render(view).pixelColor(512, 384), QColor(Qt::black));
}

TEST_F(CoverFlowViewTest, ALockedFlowAsksForThePasscodeAndOpensOnlyForTheRightOne)
{
    PictureRow row(3);
    CoverFlowView view(QRect(0, 0, 1024, 768), [](const QString& entered) { return entered == QLatin1String("2580"); });
    view.setDelegate(&row);
    EXPECT_FALSE(view.isUnlocked());
    view.unlockCoverFlow();
    // Asking while a prompt is up must not stack a second one, so one alert is counted below.
    view.unlockCoverFlow(); // one prompt at a time
    ASSERT_EQ(alerts_.alertsShown().size(), 1u);
    AlertView* prompt = alerts_.lastAlert();
    EXPECT_EQ(prompt->style(), AlertView::Style::SecureTextInput);
    prompt->setText(QStringLiteral("1111"));
    FakeAlertPresenter::tap(prompt, 1);
    ASSERT_EQ(alerts_.alertsShown().size(), 2u); // wrong: asked again with an empty field
    EXPECT_TRUE(alerts_.lastAlert()->text().isEmpty());
    FakeAlertPresenter::tap(alerts_.lastAlert(), 0); // Cancel keeps the lock
    EXPECT_FALSE(view.isUnlocked());
    // Cancel must also end the prompt, or this call would be ignored as a second request.
    view.unlockCoverFlow();
    alerts_.lastAlert()->setText(QStringLiteral("2580"));
    FakeAlertPresenter::tap(alerts_.lastAlert(), 1);
    EXPECT_TRUE(view.isUnlocked());
    EXPECT_EQ(row.exits, 0); // unlocking does not leave
    emit view.cornerButton()->touchUpInside();
    EXPECT_EQ(row.exits, 1);
}

} // namespace
