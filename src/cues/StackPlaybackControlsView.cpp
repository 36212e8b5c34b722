/*
 * Paints the bar's picture, loaded once at construction, over the full bounds, so resizing only
 * changes the stretch.
 */
#include "cues/StackPlaybackControlsView.h"

StackPlaybackControlsView::StackPlaybackControlsView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , bgImage_(Image::named(kBackgroundImageName))
{
}

void StackPlaybackControlsView::draw(QPainter& painter)
{
    bgImage_.draw(painter, QRectF(bounds()));
}
