#pragma once

#include "patch/grid/ChannelBoxGridGeometry.h"
#include "patch/grid/ChannelGridView.h"

// The fixed 6 by 5 grid of 50 by 52 channel boxes: 30 channels from `startChannel`. In
// output mode it is the channel map page's grid, where a sound control track changes nothing
// on a tap and the glow of a long press stays on its box. In input mode it is the input
// monitor's grid, with each received level as a bar.
class GridView : public ChannelGridView {
    Q_OBJECT
public:
    static constexpr QRect kFrame{10, 48, 300, 260};
    static constexpr QLatin1String kLevelBarImageName{"chbox_newblue.png"};

    GridView(const QRect& frame, bool isInput, QWidget* parent = nullptr);

    int startChannel() const { return geometry_.startChannel; }
    // Takes effect at the next redraw.
    void setStartChannel(int channel) { geometry_.startChannel = channel; }
    const ChannelBoxGridGeometry& gridGeometry() const { return geometry_; }

protected:
    int columns() const override { return ChannelBoxGridGeometry::kColumns; }
    int rows() const override { return ChannelBoxGridGeometry::kRows; }
    int channelAtBox(int column, int row) const override;
    QRect boxAt(int column, int row) const override { return ChannelBoxGridGeometry::boxAt(column, row); }
    QRect boxForChannel(int channel) const override { return geometry_.boxForChannel(channel); }
    int channelAt(const QPointF& point) const override { return geometry_.channelAt(point); }
    bool isDrawn(int channel) const override { return geometry_.isDrawn(channel); }
    int numberOfChannels() const override { return geometry_.numberOfChannels; }
    GridLines gridLines() const override;
    double alphaFor(int type) const override;
    int typeAfterTap(int type) const override;

private:
    ChannelBoxGridGeometry geometry_;
};
