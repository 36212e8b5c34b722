#include "patch/grid/GridView.h"

#include "patch/grid/ChannelTypeLook.h"
#include "show/QTXOstrellaOutTrack.h"

namespace {
constexpr int kLetterX = 38;
constexpr int kFineLetterX = 34;
} // namespace

GridView::GridView(const QRect& frame, bool isInput, QWidget* parent)
    : ChannelGridView(frame, isInput, {kLetterX, kFineLetterX}, kLevelBarImageName, parent)
{
}

int GridView::channelAtBox(int column, int row) const
{
    return geometry_.startChannel + ChannelBoxGridGeometry::kColumns * row + column;
}

// Fixed to the 300 by 260 layout, whatever the view's size.
ChannelGridView::GridLines GridView::gridLines() const
{
    constexpr int kWidth = ChannelBoxGridGeometry::kColumns * ChannelBoxGridGeometry::kBoxWidth;
    constexpr int kHeight = ChannelBoxGridGeometry::kRows * ChannelBoxGridGeometry::kBoxHeight;
    return {ChannelBoxGridGeometry::kRows - 1, kWidth, ChannelBoxGridGeometry::kColumns - 1, kHeight};
}

// Levels are at full strength on a custom layout only: a sound control track dims them.
double GridView::alphaFor(int type) const
{
    if (type == KVDMXChannel::Power || type == KVDMXChannel::ReversePower)
        return channelLayoutType() == QTXOstrellaOutTrack::Intensity ? 1.0 : ChannelTypeLook::kDimmedAlpha;
    return ChannelGridView::alphaFor(type);
}

int GridView::typeAfterTap(int type) const
{
    return channelLayoutType() == QTXOstrellaOutTrack::SoundControl ? type : ChannelGridView::typeAfterTap(type);
}
