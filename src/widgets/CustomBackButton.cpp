/*
 * Builds a back button of fixed size with one background for all three states, and centres its
 * title from the measured text width.
 */
#include "widgets/CustomBackButton.h"

#include "platform/uikit/Fonts.h"

#include <algorithm>
#include <cmath>

const QString CustomBackButton::backgroundImageName = QStringLiteral("barbutton_dark_back_default.png");

CustomBackButton::CustomBackButton(const QRect&, QWidget* parent)
    : Button(QRect(0, 0, 52, 30), parent)
{
    const Image background = Image::named(backgroundImageName).stretchable(15, 0);
    for (int state : {int(Normal), int(Highlighted), int(Disabled)})
        setBackgroundImage(background, state);
    setTitleColor(Qt::white);
    setTitleFont(Fonts::boldSystem(13));
}

QRectF CustomBackButton::titleRectForContentRect(const QRectF& content) const
{
    // Measures with the font set in the constructor, so the two must change together. At width 52
    // the title gets at most 36, which then spans 11 to 47.
    const double titleWidth = std::min(Fonts::textWidth(currentTitle(), Fonts::boldSystem(13)), double(width() - 16));
    return {std::nearbyint(width() / 2.0 - titleWidth / 2) + 3, content.y() - 1, titleWidth, content.height()};
}
