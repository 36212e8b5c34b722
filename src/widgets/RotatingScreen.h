#pragma once

#include "widgets/InterfaceOrientation.h"

// A controller that lays itself out anew when the interface rotates; the root view controller
// forwards the rotation steps to it.
class RotatingScreen {
public:
    virtual ~RotatingScreen() = default;

    // Before the status bar changes.
    virtual void willRotateToInterfaceOrientation(InterfaceOrientation, double /*duration*/) {}
    // The views already have the coming orientation's size.
    virtual void willAnimateRotationToInterfaceOrientation(InterfaceOrientation, double /*duration*/) {}
    virtual void didRotateFromInterfaceOrientation(InterfaceOrientation) {}
};
