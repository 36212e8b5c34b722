/*
 * Compares the hairline functions with a one-pixel aliased pen by painting both on the same
 * background and requiring equal images, so a stray, missing or doubly painted pixel fails the
 * test.
 */
#include "platform/uikit/Hairline.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <gtest/gtest.h>

namespace {
constexpr QSize kCanvas(300, 120);
// Translucent on purpose: a pixel painted twice would come out lighter than one painted once,
// which an opaque colour would hide.
const QColor kRuleColor(255, 255, 255, 26);

QImage painted(const std::function<void(QPainter&)>& draw)
{
    QImage image(kCanvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(40, 30, 20));
    QPainter painter(&image);
    draw(painter);
    return image;
}

// The rule as a one-pixel pen draws it, aliased.
QImage penLine(const QPointF& from, const QPointF& to)
{
    return painted([&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(kRuleColor, 1.0));
        painter.drawLine(from, to);
    });
}
} // namespace

TEST(HairlineTest, PaintsThePixelsOfAOnePixelPensLine)
{
    const int w = kCanvas.width();
    const int h = kCanvas.height();
    // Row h - 1 is 119, the last one on the canvas, where an offset of one pixel would lose the
    // line.
    EXPECT_EQ(painted([&](QPainter& p) { Hairline::horizontal(p, h - 1, 0, w, kRuleColor); }),
        penLine(QPointF(0, h - 1), QPointF(w, h - 1)));
    EXPECT_EQ(painted([&](QPainter& p) { Hairline::horizontal(p, 40, 0, w, kRuleColor); }),
        penLine(QPointF(0, 40), QPointF(w, 40)));
    // Fractional positions are included because the hairline has to round to the same column as
    // the pen does.
    for (const double x : {0.0, 72.0, 72.5, 150.25, w - 36.0}) {
        EXPECT_EQ(painted([&](QPainter& p) { Hairline::vertical(p, x, 0, h, kRuleColor); }),
            penLine(QPointF(x, 0), QPointF(x, h)))
            << "x " << x;
    }
}
