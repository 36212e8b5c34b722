/*
 * Measures the text at falling pixel sizes and gives the label the first font that fits.
 */
#include "platform/uikit/FittingFont.h"

#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"

namespace FittingFont {

QFont fitting(const QFont& font, const QString& text, double width, double smallestSize)
{
    QFont fitted = font;
    // A font set in points reports a pixel size of -1, so it comes back unchanged.
    while (fitted.pixelSize() > smallestSize && Fonts::textWidth(text, fitted) > width)
        fitted.setPixelSize(fitted.pixelSize() - 1);
    return fitted;
}

void showName(Label& label, const QString& text, const QFont& font)
{
    // Uses the label's present width, so size the label first.
    label.setFont(fitting(font, text, label.width(), kSmallestNameSize));
    label.setText(text);
}

} // namespace FittingFont
