/*
 * Shifts the base class's image rectangle sideways, keeping its size and height.
 */
#include "widgets/MainViewButton.h"

#include "platform/uikit/Fonts.h"

#include <algorithm>
#include <cmath>

QRectF MainViewButton::imageRectForContentRect(const QRectF& contentRect) const
{
    return Button::imageRectForContentRect(contentRect).translated(-8, 0);
}
