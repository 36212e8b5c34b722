#pragma once

#include <QImage>
#include <QSizeF>

// The picture operations of the cue pictures. Each returns a new image, or an empty image
// for an empty input, a zero size or an unknown orientation.
class QTXImageAdditions {
public:
    // Orientation of a camera picture: how the stored pixels must be turned to stand upright.
    enum Orientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };
    static constexpr int kLongestSide = 800;

    // Clipped to a rectangle with quarter-ellipse corners of cornerWidth × cornerHeight and
    // outlined in dark grey (a plain rectangle, without a visible outline, for a zero corner).
    static QImage makeRoundCornerImage(const QImage& image, int cornerWidth, int cornerHeight);
    // Scaled to fill `size`, centred, the long side cropped.
    static QImage thumbnailFromImage(const QImage& image, const QSizeF& size);
    // Turned upright by `orientation` (0..7) and scaled down to at most 800 on the long side.
    static QImage scaleAndRotateImage(const QImage& image, int orientation);
};
