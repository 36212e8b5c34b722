/*
 * Loads images, shares named ones through one cache, and draws them plain or in nine parts. A
 * stretchable image at another size than its own goes through drawStretched, which keeps finished
 * drawings by size and falls back to drawSlices where the target or painter does not suit that.
 * Copies share those drawings through stretched_, which is set whenever stretchable_ is, so draw()
 * can rely on it.
 */
#include "platform/uikit/Image.h"

#include "platform/foundation/Folders.h"
#include "platform/uikit/PaintCache.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {
// A button's background is drawn at one or two sizes; a few more leave room for resizing.
constexpr size_t kStretchedSizesKept = 4;

QHash<QString, Image>& namedCache()
{
    static QHash<QString, Image> cache;
    return cache;
}

// Positions along one axis of a nine-part draw: source edges and target edges of the
// leading cap, the stretched middle and the trailing cap.
struct Slices {
    // Four edges bound three parts; part i runs from edge i to edge i + 1.
    std::array<double, 4> source;
    std::array<double, 4> target;
};

Slices slice(int sourceLength, int cap, double targetStart, double targetLength)
{
    // Without a cap, or with no pixel left for the middle, the outer parts get zero length and the
    // middle takes the whole axis.
    if (cap <= 0 || cap + 1 > sourceLength)
        return {{0, 0, double(sourceLength), double(sourceLength)},
            {targetStart, targetStart, targetStart + targetLength, targetStart + targetLength}};
    // For a source of 21 and a cap of 10, the trailing cap is 10 and the source edges are 0, 10,
    // 11, 21; a target of 100 from 0 gives 0, 10, 90, 100. A target of 15 gives 0, 10, 5, 15: the
    // middle is negative and gets skipped, and the caps overlap.
    const double trailing = sourceLength - cap - 1;
    return {{0, double(cap), double(cap + 1), double(sourceLength)},
        {targetStart, targetStart + cap, targetStart + targetLength - trailing, targetStart + targetLength}};
}
} // namespace

Image::Image(QImage pixels)
    : pixels_(std::move(pixels))
{
}

QString Image::bundleImagesFolder()
{
    return Folders::bundlePath(QStringLiteral("images"));
}

Image Image::named(const QString& name)
{
    // The extension is added before the lookup, so "knob" and "knob.png" share one entry.
    const QString file = QFileInfo(name).suffix().isEmpty() ? name + ".png" : name;
    auto& cache = namedCache();
    auto found = cache.constFind(file);
    if (found != cache.constEnd())
        return *found;
    Image image = contentsOfFile(QDir(bundleImagesFolder()).filePath(file));
    // A failed load is not remembered, so a later call tries the file again.
    if (!image.isNull())
        cache.insert(file, image);
    return image;
}

Image Image::fromBundle(const QString& name, const QString& type)
{
    return contentsOfFile(QDir(bundleImagesFolder()).filePath(name + "." + type));
}

Image Image::contentsOfFile(const QString& path)
{
    QImage pixels(path);
    if (pixels.isNull())
        return {};
    // Qt's raster engine draws this premultiplied format fastest, so the conversion is paid once
    // at loading.
    return Image(pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void Image::clearNamedCache()
{
    namedCache().clear();
}

Image Image::stretchable(int leftCapWidth, int topCapHeight) const
{
    Image copy = *this;
    copy.leftCap_ = std::max(0, leftCapWidth);
    copy.topCap_ = std::max(0, topCapHeight);
    copy.stretchable_ = true;
    // The copy gets its own store, since drawings made with other caps would be wrong for it.
    copy.stretched_ = std::make_shared<StretchedBySize>();
    return copy;
}

bool Image::sharesPixelsWith(const Image& other) const
{
    // Two empty images have equal keys, so the null test keeps them from counting as shared.
    return !isNull() && pixels_.cacheKey() == other.pixels_.cacheKey();
}

bool Image::isOpaque() const
{
    if (isNull())
        return false;
    if (!pixels_.hasAlphaChannel())
        return true;
    // Loaded images have an alpha channel even when fully opaque, so the pixels must be looked at;
    // this format lets a line be read as QRgb.
    const QImage argb = pixels_.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        if (std::any_of(line, line + argb.width(), [](QRgb pixel) { return qAlpha(pixel) != 255; }))
            return false;
    }
    return true;
}

void Image::draw(QPainter& painter, const QRectF& target) const
{
    if (isNull() || target.isEmpty())
        return;
    if (!stretchable_ || target.size() == QSizeF(size())) {
        painter.drawImage(target, pixels_);
        return;
    }
    drawStretched(painter, target);
}

void Image::drawStretched(QPainter& painter, const QRectF& target) const
{
    const QRect whole = target.toRect();
    // Drawings are kept by whole-pixel size, so a target with fractions is sliced directly.
    if (QRectF(whole) != target || !PaintCache::isBlittable(painter)) {
        drawSlices(painter, target);
        return;
    }
    // A fifth size empties the store and starts it anew; a size already kept is drawn without
    // clearing.
    if (stretched_->size() >= kStretchedSizesKept && !stretched_->contains({whole.width(), whole.height()}))
        stretched_->clear();
    (*stretched_)[{whole.width(), whole.height()}].draw(
        painter, whole, [this](QPainter& slices, const QRect& area) { drawSlices(slices, QRectF(area)); });
}

void Image::drawSlices(QPainter& painter, const QRectF& target) const
{
    const Slices columns = slice(width(), leftCap_, target.x(), target.width());
    const Slices rows = slice(height(), topCap_, target.y(), target.height());
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF source(QPointF(columns.source[column], rows.source[row]),
                QPointF(columns.source[column + 1], rows.source[row + 1]));
            const QRectF destination(QPointF(columns.target[column], rows.target[row]),
                QPointF(columns.target[column + 1], rows.target[row + 1]));
            // Skips the parts that a missing cap or a target shorter than its caps leaves empty.
            if (source.isEmpty() || destination.isEmpty())
                continue;
            painter.drawImage(destination, pixels_, source);
        }
    }
}

void Image::drawAt(QPainter& painter, const QPointF& origin) const
{
    if (!isNull())
        painter.drawImage(origin, pixels_);
}
