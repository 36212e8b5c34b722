/*
 * Checks the picture helpers by size and by single marked pixels, then the shared artwork store by
 * comparing its pictures with the bundle's. The helper tests start from a plain red picture made
 * by blank(), so a blue or darkened pixel shows where the content went. Unusable input has to give
 * a null picture.
 */
#include "widgets/QTXFadeImageTest.h"
#include "widgets/QTXImageAdditions.h"

#include <gtest/gtest.h>

namespace {
QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    return image;
}

TEST(ImageAdditions, UprightAndAtMost800)
{
    // The longer side is limited to 800 and smaller pictures are not enlarged: 1000 × 999 shrinks
    // by 0.8 to 800 × 799.2, kept as 799. Orientations 3 and 6 also swap width and height.
    const struct {
        QSize in;
        int orientation;
        QSize out;
    } cases[] = {
        {{1600, 1200}, 0, {800, 600}},
        {{1200, 1600}, 0, {600, 800}},
        {{1000, 999}, 0, {800, 799}},
        {{640, 480}, 0, {640, 480}},
        {{1600, 1200}, 3, {600, 800}},
        {{640, 480}, 6, {480, 640}},
        {{640, 480}, 1, {640, 480}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            QTXImageAdditions::scaleAndRotateImage(blank(c.in.width(), c.in.height()), c.orientation).size(), c.out)
            << c.orientation;
    EXPECT_TRUE(QTXImageAdditions::scaleAndRotateImage(blank(10, 10), 8).isNull());
    EXPECT_TRUE(QTXImageAdditions::scaleAndRotateImage(QImage(), 0).isNull());
}

TEST(ImageAdditions, RightOrientationTurnsClockwise)
{
    QImage image = blank(4, 2);
    image.setPixelColor(0, 0, Qt::blue);
    const QImage upright = QTXImageAdditions::scaleAndRotateImage(image, QTXImageAdditions::Right);
    EXPECT_EQ(upright.size(), QSize(2, 4));
    // The top left pixel of the 4 × 2 picture lands at the top right of the 2 × 4 one.
    EXPECT_EQ(upright.pixelColor(1, 0), QColor(Qt::blue));
}

TEST(ImageAdditions, ThumbnailsFillAndCrop)
{
    // Filling 50 × 50 halves the picture to 100 × 50 and crops 25 columns on either side, so
    // column 100 goes to 50 and then to 25.
    QImage wide = blank(200, 100);
    for (int y = 0; y < 100; ++y)
        wide.setPixelColor(100, y, Qt::blue);
    const QImage thumb = QTXImageAdditions::thumbnailFromImage(wide, {50, 50});
    EXPECT_EQ(thumb.size(), QSize(50, 50));
    EXPECT_EQ(qAlpha(thumb.pixel(0, 0)), 255);
    EXPECT_GT(thumb.pixelColor(25, 25).blue(), 60);
    EXPECT_EQ(QTXImageAdditions::thumbnailFromImage(blank(50, 50), {50, 50}).pixelColor(49, 49), QColor(Qt::red));
    EXPECT_TRUE(QTXImageAdditions::thumbnailFromImage(wide, {0, 50}).isNull());
    EXPECT_TRUE(QTXImageAdditions::thumbnailFromImage(QImage(), {50, 50}).isNull());
}

TEST(ImageAdditions, RoundCornersWithAGreyOutline)
{
    const QImage rounded = QTXImageAdditions::makeRoundCornerImage(blank(100, 75), 6, 6);
    EXPECT_EQ(rounded.size(), QSize(100, 75));
    EXPECT_EQ(qAlpha(rounded.pixel(0, 0)), 0);
    EXPECT_EQ(rounded.pixelColor(50, 37), QColor(Qt::red));
    const QColor edge = rounded.pixelColor(50, 0);
    EXPECT_LT(edge.red(), 200);
    // With a zero radius the corner stays opaque.
    EXPECT_EQ(qAlpha(QTXImageAdditions::makeRoundCornerImage(blank(10, 10), 0, 0).pixel(0, 0)), 255);
    EXPECT_TRUE(QTXImageAdditions::makeRoundCornerImage(QImage(), 6, 6).isNull());
}

TEST(ImageStore, OneStoreWithItsArtworkAndEmptySlots)
{
    QTXFadeImageTest& store = QTXFadeImageTest::sharedFaderImage();
    EXPECT_EQ(&store, &QTXFadeImageTest::sharedFaderImage());
    EXPECT_TRUE(store.mixer_group_bg().isNull());
    EXPECT_FALSE(store.shadowImage().isNull());
    EXPECT_EQ(store.shadowImage().leftCapWidth(), 9);
    EXPECT_EQ(store.shadowImage().topCapHeight(), 14);
    // These accessors carry other names than the bundle pictures behind them. The last check makes
    // sure the two button pictures really differ, so that a mix-up would be noticed.
    EXPECT_EQ(store.cue_type_viz().pixels(), Image::fromBundle("cue_type_wyg").pixels());
    EXPECT_EQ(store.cue_name_button_hl().pixels(), Image::fromBundle("cue_name_button").pixels());
    EXPECT_EQ(store.cue_name_button_fade().pixels(), Image::fromBundle("cue_name_button_hl").pixels());
    EXPECT_NE(store.cue_name_button_hl().pixels(), store.cue_name_button_fade().pixels());
}
} // namespace
