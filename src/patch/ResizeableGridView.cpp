/*
 * Specialises the channel grid with its own letter positions and level bar image, an anchor for
 * pickers, and extra steps after a tap and after the glow appears. Both hooks run the base version
 * first and then add to it.
 */
#include "patch/ResizeableGridView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/ImageView.h"
#include "show/NotificationNames.h"

#include <QPointer>

namespace {
const QString kLevelBarImageName = QStringLiteral("chbox_purp.png");
constexpr int kLetterX = 43;
constexpr int kFineLetterX = 39;
constexpr int kPickerAnchorInset = 15;
constexpr int kPickerAnchorSize = 30;
} // namespace

ResizeableGridView::ResizeableGridView(const QRect& frame, QWidget* parent)
    : ChannelGridView(frame, false, {kLetterX, kFineLetterX}, kLevelBarImageName, parent)
{
}

QRect ResizeableGridView::rectForIndex(int channel) const
{
    const QRect box = geometry_.boxForChannel(channel);
    // The anchor is a 30 by 30 square set 15 in from the box's corner: a box at (100, 50) gives
    // (115, 65).
    return QRect(box.x() + kPickerAnchorInset, box.y() + kPickerAnchorInset, kPickerAnchorSize, kPickerAnchorSize);
}

// The last row lies below the view: its top line is not drawn.
ChannelGridView::GridLines ResizeableGridView::gridLines() const
{
    // With 7 rows and 5 columns this passes 5 and 4.
    return {geometry_.rows - 2, width(), geometry_.columns - 1, height()};
}

// The controller recounts the track's patched range and the output and the cues follow.
void ResizeableGridView::announceTap(const std::shared_ptr<KVDMXChannel>& record)
{
    ChannelGridView::announceTap(record);
    NotificationCenter::defaultCenter().post(NotificationName::MarkCueDataDirty);
}

void ResizeableGridView::glowDidFadeIn()
{
    ChannelGridView::glowDidFadeIn();
    // The glow view may be destroyed before the fade ends, so the callback holds a QPointer and
    // checks it.
    Animation(kGlowFadeOutSeconds).alpha(glowView(), 0.0).commit([glow = QPointer<ImageView>(glowView())] {
        if (glow)
            glow->hide();
    });
}
