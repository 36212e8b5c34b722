#pragma once

#include "platform/foundation/Color.h"

#include <QColor>

#include <algorithm>

// A colour as the chooser works with it: red, green, blue, alpha (or hue, saturation,
// brightness, alpha) as single-precision floats, nominally 0..1 but not clamped, since the
// wheel's geometry reaches past full saturation.
struct FRGBColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    friend bool operator==(const FRGBColor&, const FRGBColor&) = default;

    // Each component limited to 0..1, as anything that leaves the chooser must be.
    FRGBColor clamped() const
    {
        return {
            std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f), std::clamp(a, 0.0f, 1.0f)};
    }
    Color toColor() const
    {
        const FRGBColor c = clamped();
        return {c.r, c.g, c.b, c.a};
    }
    static FRGBColor fromColor(const Color& color) { return {color.red, color.green, color.blue, color.alpha}; }
};
