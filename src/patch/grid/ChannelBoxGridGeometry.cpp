/*
 * Converts between channel numbers, box rectangles and points for a grid that fills row by row
 * from the start channel.
 */
#include "patch/grid/ChannelBoxGridGeometry.h"

#include <cmath>

QRect ChannelBoxGridGeometry::boxAt(int column, int row)
{
    return {kBoxWidth * column, kBoxHeight * row, kBoxWidth, kBoxHeight};
}

QRect ChannelBoxGridGeometry::boxForChannel(int channel) const
{
    // k counts from 1 within the page: with startChannel 31, channel 38 gives k = 8, hence column
    // 1, row 1.
    const int k = startChannel > 1 ? channel - startChannel + 1 : channel;
    return boxAt((k - 1) % kColumns, (k - 1) / kColumns);
}

int ChannelBoxGridGeometry::channelAt(const QPointF& point) const
{
    const int column = int(std::trunc(point.x() / kBoxWidth + 1)) - 1;
    const int row = int(std::trunc(point.y() / kBoxHeight + 1)) - 1;
    return startChannel + kColumns * row + column;
}

bool ChannelBoxGridGeometry::isDrawn(int channel) const
{
    return channel >= startChannel && channel < startChannel + kColumns * kRows && channel <= numberOfChannels;
}
