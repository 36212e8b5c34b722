#pragma once

#include "widgets/FRGBColor.h"

#include <QColor>

// Conversions between RGB and HSB (hue as a fraction of a turn) in the standard HSV model,
// and drawing colours made from the records. Nothing is clamped by the conversions; drawing
// colours clamp each component to 0..1.
class ColorUtils {
public:
    static FRGBColor HSBFromRGB(const FRGBColor& rgb);
    static FRGBColor RGBFromHSB(const FRGBColor& hsb);
    static QColor colorWithFHSBColor(const FRGBColor& hsb);
    static QColor colorWithFRGBColor(const FRGBColor& rgb);
    static QColor colorWithRed(float red, float green, float blue, float alpha);
};
