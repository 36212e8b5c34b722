/*
 * Converts colours between RGB and HSB and makes drawing colours from both. HSB uses the same
 * record, with hue, saturation and brightness in r, g and b.
 */
#include "widgets/ColorUtils.h"

#include <algorithm>

FRGBColor ColorUtils::HSBFromRGB(const FRGBColor& c)
{
    // Grey has no hue, and without this exit delta would be 0 in the divisions below.
    if (c.r == c.g && c.g == c.b)
        return {0.0f, 0.0f, c.r, c.a};
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    float h = 0.0f;
    if (c.r == max)
        h = (c.g - c.b) / delta;
    else if (c.g == max)
        h = 2.0f + (c.b - c.r) / delta;
    else
        h = 4.0f + (c.r - c.g) / delta;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5, which becomes 5.5 and a hue
    // of about 0.917.
    if (h < 0.0f)
        h += 6.0f;
    return {h / 6.0f, delta / max, max, c.a};
}

FRGBColor ColorUtils::RGBFromHSB(const FRGBColor& hsb)
{
    const float h = hsb.r, s = hsb.g, v = hsb.b, a = hsb.a;
    if (s == 0.0f)
        return {v, v, v, a};
    const float x = 6.0f * h;
    const int i = int(x);
    const float f = x - float(i);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - f * s);
    // Equals v * (1 - (1 - f) * s), the rising counterpart of q.
    const float t = p - q + v;
    switch (i) {
    case 1:
        return {q, v, p, a};
    case 2:
        return {p, v, t, a};
    case 3:
        return {p, q, v, a};
    case 4:
        return {t, p, v, a};
    case 5:
        return {v, p, q, a};
    // Takes sector 0 and also a hue of exactly 1.0, where i is 6 and f is 0, giving the same red
    // as hue 0.
    default:
        return {v, t, p, a};
    }
}

QColor ColorUtils::colorWithFHSBColor(const FRGBColor& hsb)
{
    return colorWithFRGBColor(RGBFromHSB(hsb));
}

QColor ColorUtils::colorWithFRGBColor(const FRGBColor& rgb)
{
    return colorWithRed(rgb.r, rgb.g, rgb.b, rgb.a);
}

QColor ColorUtils::colorWithRed(float red, float green, float blue, float alpha)
{
    const FRGBColor c = FRGBColor{red, green, blue, alpha}.clamped();
    return QColor::fromRgbF(c.r, c.g, c.b, c.a);
}
