#pragma once

#include <QRect>

// The mixer/stacks switch in the middle of the master toolbar: narrower segments in portrait,
// centred on the window whichever way it is turned.
struct OutputModeSwitchLayout {
    static constexpr int kPortraitSegmentWidth = 60;
    static constexpr int kLandscapeSegmentWidth = 70;
    static constexpr int kSegments = 2;

    static int segmentWidth(bool portrait);
    // Keeps the switch's y and height.
    static QRect frameFor(bool portrait, int windowWidth, const QRect& current);
};
