#pragma once

#include <QPointF>
#include <QRect>

// Where the fixed 6 by 5 channel box grid puts its 50 by 52 boxes: 30 channels from
// `startChannel`, none above `numberOfChannels`.
struct ChannelBoxGridGeometry {
    static constexpr int kColumns = 6;
    static constexpr int kRows = 5;
    static constexpr int kBoxWidth = 50;
    static constexpr int kBoxHeight = 52;

    int startChannel = 1;
    int numberOfChannels = 512;

    static QRect boxAt(int column, int row);
    QRect boxForChannel(int channel) const;
    int channelAt(const QPointF& point) const;
    bool isDrawn(int channel) const;
};
