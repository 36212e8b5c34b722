#pragma once

#include <QRect>
#include <QSize>

// The orientation of the interface as the status bar reports it. The window lays out in
// portrait when it is taller than wide and in landscape otherwise; Unknown stands for any
// value that is neither, which the screens leave alone.
enum class InterfaceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

namespace StatusBar {
InterfaceOrientation orientation();
void setOrientation(InterfaceOrientation orientation);
} // namespace StatusBar

bool isPortrait(InterfaceOrientation orientation);
bool isLandscape(InterfaceOrientation orientation);
// The orientation a window of this size lays out in.
InterfaceOrientation orientationForSize(const QSize& size);

namespace MainScreen {
// The screen the console was designed for, in landscape: views made before they are placed
// in the window start with these bounds.
inline constexpr QRect bounds()
{
    return {0, 0, 1024, 768};
}
} // namespace MainScreen
