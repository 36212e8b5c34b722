/*
 * Works out the switch's width from the orientation and centres it in the window.
 */
#include "shell/OutputModeSwitchLayout.h"

#include <cmath>

int OutputModeSwitchLayout::segmentWidth(bool portrait)
{
    return portrait ? kPortraitSegmentWidth : kLandscapeSegmentWidth;
}

QRect OutputModeSwitchLayout::frameFor(bool portrait, int windowWidth, const QRect& current)
{
    const int width = kSegments * segmentWidth(portrait);
    // Portrait in a 768 wide window: 384 - 60 = 324.
    const int x = int(std::lround(windowWidth * 0.5 - width / 2.0));
    return QRect(x, current.y(), width, current.height());
}
