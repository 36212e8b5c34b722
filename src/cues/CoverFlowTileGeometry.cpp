#include "cues/CoverFlowTileGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTurn = 0.4;
constexpr double kSpacing = 0.1;
constexpr double kScale = 0.45;
constexpr double kLargeScale = 0.6;
constexpr double kLargeLift = 0.1;
} // namespace

CoverFlowTileGeometry::CoverFlowTileGeometry(QSizeF viewSize, bool largeTiles)
    : size_(viewSize)
    , largeTiles_(largeTiles)
{
}

// The tile is the square -1 … 1 in both directions. Its far edge is drawn taller by the
// perspective divisor w = 1 − f·x; y is scaled by the aspect so that tiles stay square. The
// reflection mirrors the tile at its lower edge.
QPointF CoverFlowTileGeometry::corner(double distance, double x, double y, bool reflected) const
{
    const double f = std::clamp(kTurn * distance, -kTurn, kTurn);
    const double scale = (largeTiles_ ? kLargeScale : kScale) * (1 - std::abs(f));
    const double lift = largeTiles_ ? kLargeLift : 0.0;
    const double w = 1 - f * x;
    const double ndcX = scale * (1 - std::abs(f)) * x / w + f + kSpacing * distance;
    const double tileY = reflected ? (-y - 2) / w : y / w;
    const double aspect = size_.height() > 0 ? size_.width() / size_.height() : 1.0;
    const double ndcY = (scale * tileY + lift) * aspect;
    return {(ndcX + 1) / 2 * size_.width(), (1 - ndcY) / 2 * size_.height()};
}

QPolygonF CoverFlowTileGeometry::tile(double distance) const
{
    return QPolygonF({corner(distance, -1, 1, false), corner(distance, 1, 1, false), corner(distance, 1, -1, false),
        corner(distance, -1, -1, false)});
}

QPolygonF CoverFlowTileGeometry::reflection(double distance) const
{
    return QPolygonF({corner(distance, -1, 1, true), corner(distance, 1, 1, true), corner(distance, 1, -1, true),
        corner(distance, -1, -1, true)});
}
