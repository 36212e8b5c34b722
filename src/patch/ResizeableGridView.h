#pragma once

#include "patch/ChannelGridGeometry.h"
#include "patch/grid/ChannelGridView.h"

// The channel grid on which a track is patched: one box per DMX channel from `startChannel`,
// `numberOfColumns` to a row. Every tap is also marked in the cues, and the glow of a long
// press fades out once the picker is asked for.
class ResizeableGridView : public ChannelGridView {
    Q_OBJECT
public:
    static constexpr double kGlowFadeOutSeconds = 0.9;

    explicit ResizeableGridView(const QRect& frame, QWidget* parent = nullptr);

    int startChannel() const { return geometry_.startChannel; }
    void setStartChannel(int channel) { geometry_.startChannel = channel; }
    int numberOfColumns() const { return geometry_.columns; }
    void setNumberOfColumns(int columns) { geometry_.columns = columns; }
    int numberOfRows() const { return geometry_.rows; }
    void setNumberOfRows(int rows) { geometry_.rows = rows; }
    int numberOfChannels() const override { return geometry_.numberOfChannels; }
    const ChannelGridGeometry& gridGeometry() const { return geometry_; }

    // The square the channel type picker points at: 30 × 30 in the middle of the box.
    QRect rectForIndex(int channel) const;

protected:
    int columns() const override { return geometry_.columns; }
    int rows() const override { return geometry_.rows; }
    int channelAtBox(int column, int row) const override { return geometry_.channelAtBox(column, row); }
    QRect boxAt(int column, int row) const override { return ChannelGridGeometry::boxAt(column, row); }
    QRect boxForChannel(int channel) const override { return geometry_.boxForChannel(channel); }
    int channelAt(const QPointF& point) const override { return geometry_.channelAt(point); }
    bool isDrawn(int channel) const override { return geometry_.isDrawn(channel); }
    GridLines gridLines() const override;
    void announceTap(const std::shared_ptr<KVDMXChannel>& record) override;
    void glowDidFadeIn() override;

private:
    ChannelGridGeometry geometry_;
};
