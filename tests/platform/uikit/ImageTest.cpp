/*
 * Checks how images are drawn when stretched, by painting a tiny coloured strip into a wider
 * target and reading single pixels, and that missing files give empty images which can still be
 * drawn.
 */
#include "platform/uikit/Image.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {
// A 5 × 1 strip: two red cap pixels, a green middle pixel, two blue cap pixels.
Image strip()
{
    QImage pixels(5, 1, QImage::Format_ARGB32_Premultiplied);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(0, 0, 255)};
    for (int x = 0; x < 5; ++x)
        pixels.setPixel(x, 0, colours[x]);
    return Image(pixels);
}

QImage drawn(const Image& image, int width)
{
    QImage target(width, 1, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::black);
    QPainter painter(&target);
    image.draw(painter, QRectF(0, 0, width, 1));
    return target;
}

TEST(Image, StretchableKeepsCapsAndStretchesTheMiddle)
{
    // Two cap pixels on each side keep their size: in a width of 20, pixels 0–1 are red, 2–17
    // green and 18–19 blue.
    const QImage wide = drawn(strip().stretchable(2, 0), 20);
    EXPECT_EQ(wide.pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(wide.pixel(2, 0), qRgb(0, 255, 0));
    EXPECT_EQ(wide.pixel(17, 0), qRgb(0, 255, 0));
    EXPECT_EQ(wide.pixel(18, 0), qRgb(0, 0, 255));
    EXPECT_EQ(wide.pixel(19, 0), qRgb(0, 0, 255));

    // Without caps the whole strip scales by four, so red covers 0–7, green 8–11 and blue 12–19.
    const QImage whole = drawn(strip().stretchable(0, 0), 20);
    EXPECT_EQ(whole.pixel(9, 0), qRgb(0, 255, 0));
    EXPECT_EQ(whole.pixel(5, 0), qRgb(255, 0, 0));
}

TEST(Image, MissingFilesGiveEmptyImages)
{
    EXPECT_TRUE(Image::named("no-such-image.png").isNull());
    EXPECT_TRUE(Image::contentsOfFile("/nonexistent/x.png").isNull());
    QImage target(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&target);
    // There is nothing to compare here; drawing an empty image only has to return without
    // crashing.
    Image().draw(painter, QRectF(0, 0, 4, 4));
}
} // namespace
