/*
 * Renders the picture of a fader, filled or not, for a single control or for one half of an X/Y
 * pair. pairSide reduces the fader type to -1, 0 or 1, and that side decides the rounded corners,
 * the gradient, the sheen and the border. render then paints in layers, from the light edge and
 * black body through fill, hairlines, shadow and highlight to the sheen and border. Their order
 * matters, since later layers cover or tint the earlier ones.
 */
#include "widgets/FaderLook.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
struct Gradient {
    QColor top;
    QColor bottom;
};

constexpr int kHairlineSpacing = 3;
constexpr int kSheenEdge = 10;
constexpr QRectF highlightStrip(double width)
{
    return {0, 1, width, 7};
}

Gradient gradientFor(int side)
{
    if (side < 0)
        return {QColor::fromRgbF(0.6705f, 0.0039f, 0.0078f), QColor::fromRgbF(0.5568f, 0.04313f, 0.2705f)};
    if (side > 0)
        return {QColor::fromRgbF(0.5525f, 0.04313f, 0.5568f), QColor::fromRgbF(0.5254f, 0.04313f, 0.5568f)};
    return {QColor::fromRgbF(0.6156f, 0.0039f, 0.6705f), QColor::fromRgbF(0.266666f, 0.04313f, 0.5568f)};
}

// A rectangle with radius-8 corners on the sides the type rounds: all four for a single
// fader, the outer two for a half of an X/Y pair.
QPainterPath outline(const QRectF& r, int side)
{
    const double radius = FaderLook::kCornerRadius;
    // Side 0 passes both tests, which is how a single fader gets all four corners.
    const bool roundLeft = side <= 0;
    const bool roundRight = side >= 0;
    QPainterPath path;
    path.moveTo(r.left() + (roundLeft ? radius : 0), r.top());
    if (roundRight) {
        path.lineTo(r.right() - radius, r.top());
        // Qt counts angles anticlockwise from three o'clock, so starting at 90 with a sweep of -90
        // runs clockwise from the top to the right edge. With radius 8 and a right edge at 40, the
        // arc leads from (32, 0) to (40, 8).
        path.arcTo(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius, 90, -90);
        path.lineTo(r.right(), r.bottom() - radius);
        path.arcTo(r.right() - 2 * radius, r.bottom() - 2 * radius, 2 * radius, 2 * radius, 0, -90);
    } else {
        path.lineTo(r.right(), r.top());
        path.lineTo(r.right(), r.bottom());
    }
    if (roundLeft) {
        path.lineTo(r.left() + radius, r.bottom());
        path.arcTo(r.left(), r.bottom() - 2 * radius, 2 * radius, 2 * radius, 270, -90);
        path.lineTo(r.left(), r.top() + radius);
        path.arcTo(r.left(), r.top(), 2 * radius, 2 * radius, 180, -90);
    } else {
        path.lineTo(r.left(), r.bottom());
        path.lineTo(r.left(), r.top());
    }
    path.closeSubpath();
    return path;
}

void drawHairlines(QPainter& painter, double width, double height, bool filled)
{
    painter.save();
    // Without antialiasing each line fills one whole pixel row instead of blurring over two.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, filled ? 0.33f : 0.1f), 1));
    // Stops short of the bottom row: at height 10 the lines fall on 0, 3 and 6, but not on 9.
    for (int y = 0; y < height - 1; y += kHairlineSpacing)
        painter.drawLine(QPointF(0, y), QPointF(width, y));
    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, filled ? 0.3f : 0.1f), 1));
    for (int y = kHairlineSpacing; y < height - 1; y += kHairlineSpacing)
        painter.drawLine(QPointF(0, y), QPointF(width, y));
    painter.restore();
}

// The gloss: a white wash fading downwards above a diagonal, as wide as the whole control
// (both halves of an X/Y pair, so that the pair shows one sheen).
void drawSheen(QPainter& painter, int side, double width, double height)
{
    // Half of a pair gets a sheen twice its own width. For a half 50 wide the image is 100 wide;
    // the left half shows columns 0 to 49, and the right half draws it at x -50 and shows 50 to
    // 99.
    const int sheenWidth = side == 0 ? int(width) : int(std::nearbyint(2 * width));
    QImage sheen(sheenWidth, int(height), QImage::Format_ARGB32_Premultiplied);
    sheen.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is drawn below.
        QPainter sheenPainter(&sheen);
        QPainterPath clip;
        // The lower edge slants: at height 100 it runs from y 90 at the left to y 10 at the right.
        clip.addPolygon(QPolygonF(
            {QPointF(0, 0), QPointF(sheenWidth, 0), QPointF(sheenWidth, kSheenEdge), QPointF(0, height - kSheenEdge)}));
        sheenPainter.setClipPath(clip);
        QLinearGradient wash(0, 0, 0, height - 1);
        wash.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.28f));
        wash.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0));
        sheenPainter.fillRect(sheen.rect(), wash);
    }
    const double x = side > 0 ? -std::nearbyint(sheenWidth / 2.0) : 0.0;
    painter.drawImage(QRectF(x, 0, sheenWidth, height), sheen);
}

QRectF borderRect(int side, double width, double height)
{
    // A half's border reaches 2 past the joint, so its line there falls outside the image and no
    // rim separates the two halves.
    if (side < 0)
        return {0, 0, width + 2, height - 1};
    if (side > 0)
        return {-2, 0, width + 2, height - 1};
    return {0, 0, width, height - 1};
}
} // namespace

// Types 1 and 4 are the left half of a pair and 2 and 5 the right; any other value, even an
// unknown one, is treated as a single fader.
int FaderLook::pairSide(int faderType)
{
    switch (faderType) {
    case 1:
    case 4:
        return -1;
    case 2:
    case 5:
        return 1;
    default:
        return 0;
    }
}

Image FaderLook::render(int faderType, QSize size, Part part, const Image& shadow, const Image& highlight)
{
    // There are no pixels to paint on in an empty size, so the result is an empty image.
    if (size.isEmpty())
        return {};
    const bool filled = part == Part::Filled;
    const int side = pairSide(faderType);
    const double w = size.width(), h = size.height();
    const QRectF bounds(0, 0, w, h);
    const QRectF inner(0, 0, w, h - 1);
    QImage pixels(size, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outline(bounds, side), QColor::fromRgbF(1, 1, 1, 0.4f));
    // The black body is one row shorter than the light shape beneath it, which leaves a light line
    // along the bottom edge.
    painter.fillPath(outline(inner, side), Qt::black);
    // From here on the rounded outline limits every layer, so the plain rectangles and strips
    // below need no corners of their own.
    painter.setClipPath(outline(inner, side));
    if (filled) {
        const Gradient colours = gradientFor(side);
        QLinearGradient fill(0, 0, 0, h - 1);
        fill.setColorAt(0, colours.top);
        fill.setColorAt(1, colours.bottom);
        painter.fillRect(bounds, fill);
    }
    drawHairlines(painter, w, h, filled);
    // Marks the joint with a black line in the last column of the left half, where borderRect
    // leaves the side open.
    if (filled && side < 0) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(QPointF(w - 1, 0), QPointF(w - 1, h - 1));
        painter.restore();
    }
    if (filled)
        shadow.draw(painter, inner);
    highlight.draw(painter, highlightStrip(w));
    drawSheen(painter, side, w, h);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline(borderRect(side, w, h), side));
    return Image(pixels);
}
