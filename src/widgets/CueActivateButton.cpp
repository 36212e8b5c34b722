/*
 * Places a button's title and image by fixed rules and repaints when its selection flag changes.
 */
#include "widgets/CueActivateButton.h"

#include "platform/uikit/Fonts.h"

#include <algorithm>
#include <cmath>
#include <utility>

void CueActivateButton::setShouldDrawSelection(bool on)
{
    if (std::exchange(shouldDrawSelection_, on) != on)
        update();
}

QRectF CueActivateButton::titleRectForContentRect(const QRectF& content) const
{
    const double titleWidth = Fonts::textWidth(currentTitle(), Fonts::boldSystem(36));
    // Rounding keeps the title on a whole coordinate: width 100 and a title 40.6 wide give 29.7,
    // so it starts at 30.
    return {std::nearbyint(width() / 2.0 - titleWidth / 2), content.y(), titleWidth, content.height()};
}

QRectF CueActivateButton::imageRectForContentRect(const QRectF& content) const
{
    return Button::imageRectForContentRect(QRectF(12, content.y() - 32, currentImage().width(), content.height()));
}
