/*
 * Rounds, crops and uprights pictures without touching the input and without state between calls.
 * The first two operations paint the source onto a transparent canvas. The third works out a
 * bounded size from the stored pixels, turns the picture and then scales it to that size.
 */
#include "widgets/QTXImageAdditions.h"

#include "platform/foundation/Log.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cmath>

namespace {
const QColor kOutlineGrey = QColor::fromRgbF(0.33f, 0.33f, 0.33f, 1.0f);

QSize boundedSize(int width, int height)
{
    // Small pictures keep their size and are never enlarged. Otherwise the longer side becomes 800
    // and the other follows: 1600 × 800 has ratio 2 and gives 800 × 400. A very thin picture can
    // floor to zero, as 4000 × 2 does, and the caller must reject that.
    if (width <= QTXImageAdditions::kLongestSide && height <= QTXImageAdditions::kLongestSide)
        return {width, height};
    const double ratio = double(width) / double(height);
    if (ratio > 1)
        return {QTXImageAdditions::kLongestSide, int(std::floor(QTXImageAdditions::kLongestSide / ratio))};
    return {int(std::floor(ratio * QTXImageAdditions::kLongestSide)), QTXImageAdditions::kLongestSide};
}

// The turn that makes pixels of this orientation stand upright.
QTransform uprightTransform(int orientation)
{
    switch (orientation) {
    case QTXImageAdditions::Down:
        return QTransform().rotate(180);
    case QTXImageAdditions::Left:
        return QTransform().rotate(-90);
    case QTXImageAdditions::Right:
        return QTransform().rotate(90);
    // A negative scale moves the pixels to negative coordinates; QImage::transformed() shifts the
    // result back, so no translation is needed here.
    case QTXImageAdditions::UpMirrored:
        return QTransform::fromScale(-1, 1);
    case QTXImageAdditions::DownMirrored:
        return QTransform::fromScale(1, -1);
    case QTXImageAdditions::LeftMirrored:
        // Swaps x and y; the RightMirrored matrix also negates both.
        return QTransform(0, 1, 1, 0, 0, 0);
    case QTXImageAdditions::RightMirrored:
        return QTransform(0, -1, -1, 0, 0, 0);
    default:
        return QTransform();
    }
}
} // namespace

QImage QTXImageAdditions::makeRoundCornerImage(const QImage& image, int cornerWidth, int cornerHeight)
{
    if (image.isNull())
        return {};
    const int width = image.width();
    const int height = image.height();
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the corners outside the clip are never painted.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    if (cornerWidth <= 0 || cornerHeight <= 0)
        outline.addRect(0, 0, width, height);
    else
        outline.addRoundedRect(0, 0, width, height, cornerWidth, cornerHeight);
    painter.setClipPath(outline);
    painter.drawImage(QRect(0, 0, width, height), image);
    // The clip still applies and follows the same path, so the outer half of the line is cut away.
    painter.setPen(QPen(kOutlineGrey, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    return result;
}

QImage QTXImageAdditions::thumbnailFromImage(const QImage& image, const QSizeF& size)
{
    const int targetWidth = int(size.width());
    const int targetHeight = int(size.height());
    if (image.isNull() || targetWidth <= 0 || targetHeight <= 0)
        return {};
    const double tw = size.width(), th = size.height();
    const double iw = image.width(), ih = image.height();
    QRectF draw(0, 0, tw, th);
    if (QSizeF(iw, ih) != size) {
        const double sx = tw / iw, sy = th / ih;
        const double scale = sx > sy ? sx : sy;
        // The larger factor makes the picture cover the target. For 400 × 200 into 100 × 100 it is
        // 0.5, giving 201 × 101 placed at x -50.5. The added pixel keeps rounding from leaving a
        // bare strip at an edge.
        const double w = std::rint(iw * scale) + 1, h = std::rint(ih * scale) + 1;
        if (sx > sy)
            draw = QRectF(0, (th - h) / 2, w, h);
        else if (sx < sy)
            draw = QRectF((tw - w) / 2, 0, w, h);
        else
            draw = QRectF(0, 0, w, h);
    }
    QImage result(targetWidth, targetHeight, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(draw, image);
    return result;
}

QImage QTXImageAdditions::scaleAndRotateImage(const QImage& image, int orientation)
{
    if (image.isNull())
        return {};
    if (orientation < Up || orientation > RightMirrored) {
        Log::warning("Picture with an invalid image orientation (%d) left out", orientation);
        return {};
    }
    const QSize bounds = boundedSize(image.width(), image.height());
    if (bounds.isEmpty())
        return {};
    const bool turnedSideways
        = orientation == Left || orientation == Right || orientation == LeftMirrored || orientation == RightMirrored;
    // The bounds describe the stored pixels, so a quarter turn swaps them: 800 × 400 becomes 400 ×
    // 800.
    const QSize output = turnedSideways ? bounds.transposed() : bounds;
    const QImage upright = image.transformed(uprightTransform(orientation));
    return upright.scaled(output, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
