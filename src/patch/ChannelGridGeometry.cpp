/*
 * Converts between channel numbers and 60-unit boxes, counting channels from 1 but columns and
 * rows from 0.
 */
#include "patch/ChannelGridGeometry.h"

#include <cmath>

QRect ChannelGridGeometry::boxAt(int column, int row)
{
    return QRect(kBoxSize * column, kBoxSize * row, kBoxSize, kBoxSize);
}

QRect ChannelGridGeometry::boxForChannel(int channel) const
{
    const int k = startChannel > 1 ? channel - startChannel + 1 : channel;
    if (k <= columns)
        return boxAt(k - 1, 0);
    // Channels at the end of a row divide evenly: with 12 columns, k = 24 gives row 2 and column
    // -1, corrected to column 11 of row 1.
    int row = k / columns;
    int column = k % columns - 1;
    if (column == -1) {
        column = columns - 1;
        --row;
    }
    return boxAt(column, row);
}

int ChannelGridGeometry::channelAt(const QPointF& point) const
{
    // Adding 1 before truncating puts x = -30 in column -1; plain truncation would give 0.
    const int column = int(std::trunc(point.x() / kBoxSize + 1)) - 1;
    const int row = int(std::trunc(point.y() / kBoxSize + 1)) - 1;
    return channelAtBox(column, row);
}

int ChannelGridGeometry::channelAtBox(int column, int row) const
{
    return startChannel + row * columns + column;
}

bool ChannelGridGeometry::isDrawn(int channel) const
{
    return channel >= startChannel && channel <= startChannel + (rows - 1) * columns && channel <= numberOfChannels;
}
