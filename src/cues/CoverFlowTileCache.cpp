/*
 * Turns pictures into square tiles with a darkened copy and keeps them by index. A lookup in
 * tile() finds the entry, or makes room, asks the source and builds it; both ways stamp it from a
 * rising counter, and the entry with the lowest stamp goes first when the cache is full.
 */
#include "cues/CoverFlowTileCache.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr double kReflectionBrightness = 0.5;
}

CoverFlowTileCache::CoverFlowTileCache(std::function<QImage(int index)> source)
    : source_(std::move(source))
{
}

// The picture fitted into the square, keeping its proportions, on a transparent ground.
CoverFlowTileCache::Tile CoverFlowTileCache::makeTile(const QImage& picture)
{
    Tile tile;
    tile.picture = QImage(kTileSize, kTileSize, QImage::Format_ARGB32_Premultiplied);
    tile.picture.fill(Qt::transparent);
    if (!picture.isNull() && picture.width() > 0 && picture.height() > 0) {
        // A 400 by 200 picture becomes 256 by 128 and sits at (0, 64).
        const QSize fitted = picture.size().scaled(kTileSize, kTileSize, Qt::KeepAspectRatio);
        QPainter painter(&tile.picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(
            QRect(QPoint((kTileSize - fitted.width()) / 2, (kTileSize - fitted.height()) / 2), fitted), picture);
    }
    // Only darkened here; CoverFlowTileGeometry flips it through the corners it gives. SourceAtop
    // keeps the alpha, so the borders stay transparent.
    tile.reflection = tile.picture.copy();
    QPainter darken(&tile.reflection);
    darken.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    darken.fillRect(tile.reflection.rect(), QColor::fromRgbF(0, 0, 0, 1 - kReflectionBrightness));
    return tile;
}

// The reference holds until the entry is dropped, reloaded or cleared.
const CoverFlowTileCache::Tile& CoverFlowTileCache::tile(int index)
{
    auto found = tiles_.find(index);
    if (found == tiles_.end()) {
        if (int(tiles_.size()) >= kCapacity)
            dropOldest();
        found = tiles_.emplace(index, Entry{makeTile(source_(index)), 0}).first;
    }
    found->second.used = ++clock_;
    return found->second.tile;
}

void CoverFlowTileCache::reload(int index)
{
    tiles_.erase(index);
    tile(index);
}

void CoverFlowTileCache::dropOldest()
{
    const auto oldest = std::min_element(
        tiles_.begin(), tiles_.end(), [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
    tiles_.erase(oldest);
}
