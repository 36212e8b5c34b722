/*
 * Narrows the content rectangle and lets Button place the title: a width of 200 leaves 167.
 */
#include "widgets/BlackSelectionButton.h"

#include "platform/uikit/Fonts.h"

#include <algorithm>
#include <cmath>

QRectF BlackSelectionButton::titleRectForContentRect(const QRectF& c) const
{
    return Button::titleRectForContentRect(QRectF(c.x() + 8, c.y(), c.width() - 33, c.height()));
}
