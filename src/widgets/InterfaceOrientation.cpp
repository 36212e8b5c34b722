/*
 * Keeps one orientation for the whole process and sorts orientations and window sizes into
 * portrait or landscape.
 */
#include "widgets/InterfaceOrientation.h"

namespace {
InterfaceOrientation currentOrientation = InterfaceOrientation::LandscapeRight;
}

namespace StatusBar {

InterfaceOrientation orientation()
{
    return currentOrientation;
}

void setOrientation(InterfaceOrientation orientation)
{
    currentOrientation = orientation;
}

} // namespace StatusBar

bool isPortrait(InterfaceOrientation orientation)
{
    // Unknown fails this test and isLandscape alike, so a false answer here does not mean
    // landscape.
    return orientation == InterfaceOrientation::Portrait || orientation == InterfaceOrientation::PortraitUpsideDown;
}

bool isLandscape(InterfaceOrientation orientation)
{
    return orientation == InterfaceOrientation::LandscapeLeft || orientation == InterfaceOrientation::LandscapeRight;
}

InterfaceOrientation orientationForSize(const QSize& size)
{
    // A square window counts as landscape.
    return size.height() > size.width() ? InterfaceOrientation::Portrait : InterfaceOrientation::LandscapeRight;
}
