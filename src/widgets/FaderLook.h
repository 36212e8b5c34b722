#pragma once

#include "platform/uikit/Image.h"

#include <QSize>

// Renders one of a fader type's two looks at a size: the empty part's dark lined look or the
// filled part's coloured, lined, glossy look. Types outside 0..7 look like type 0.
class FaderLook {
public:
    enum class Part { Empty, Filled };
    static constexpr double kCornerRadius = 8.0;

    static Image render(int faderType, QSize size, Part part, const Image& shadow, const Image& highlight);

    // The type's role in an X/Y pair: -1 left half, 1 right half, 0 a single fader.
    static int pairSide(int faderType);
};
