#pragma once

// A colour as four single-precision components, 0.0 to 1.0 each. Kept as floats rather than
// QColor so that archived and computed values round-trip exactly.
struct Color {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;

    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    friend bool operator==(const Color&, const Color&) = default;
};
