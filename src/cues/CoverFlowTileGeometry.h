#pragma once

#include <QPolygonF>
#include <QSizeF>

// Where a tile of the cover flow lands on the view: the middle tile flat, its neighbours
// smaller and turned in perspective, each with a mirror image below. Corners in the order
// top-left, top-right, bottom-right, bottom-left of the picture.
class CoverFlowTileGeometry {
public:
    CoverFlowTileGeometry(QSizeF viewSize, bool largeTiles);

    // `distance` is the tile's index minus the row's offset.
    QPolygonF tile(double distance) const;
    QPolygonF reflection(double distance) const;

private:
    QPointF corner(double distance, double x, double y, bool reflected) const;

    QSizeF size_;
    bool largeTiles_;
};
