#pragma once

#include <QPointF>
#include <QRect>

// Where the channel grid puts its boxes: square boxes without gaps, `columns` to a row,
// the first box (top left) showing `startChannel`.
struct ChannelGridGeometry {
    static constexpr int kBoxSize = 60;
    static constexpr int kLandscapeColumns = 12;
    static constexpr int kLandscapeRows = 10;
    static constexpr int kPortraitColumns = 8;
    static constexpr int kPortraitRows = 14;

    int startChannel = 1;
    int columns = kLandscapeColumns;
    int rows = kLandscapeRows;
    int numberOfChannels = 512;

    static QRect boxAt(int column, int row);
    QRect boxForChannel(int channel) const;
    // The channel number under a point of the grid (it may lie outside 1..numberOfChannels).
    int channelAt(const QPointF& point) const;
    // The channel of a box position.
    int channelAtBox(int column, int row) const;
    // Whether the grid draws that channel's box.
    bool isDrawn(int channel) const;
};
