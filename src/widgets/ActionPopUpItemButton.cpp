/*
 * Centres the title and the image across the button's own width, taking only the vertical
 * placement from the content rectangle.
 */
#include "widgets/ActionPopUpItemButton.h"

#include "platform/uikit/Fonts.h"

#include <algorithm>
#include <cmath>

ActionPopUpItemButton::ActionPopUpItemButton(const QRect& frame, QWidget* parent)
    : Button(frame, parent)
{
    setTitleTruncatesTail(true);
}

QRectF ActionPopUpItemButton::titleRectForContentRect(const QRectF& content) const
{
    // Leaves at least 8 on each side: at width 100 a long title gets 84 and starts at 8, its tail
    // truncated.
    const double titleWidth = std::min(Fonts::textWidth(currentTitle(), titleFont()), double(width() - 16));
    return {std::nearbyint(width() / 2.0 - titleWidth / 2), content.y() + 22, titleWidth, content.height()};
}

QRectF ActionPopUpItemButton::imageRectForContentRect(const QRectF& content) const
{
    const double imageWidth = currentImage().width();
    return Button::imageRectForContentRect(
        QRectF(std::nearbyint(width() / 2.0 - imageWidth / 2), content.y() - 9, imageWidth, content.height()));
}
