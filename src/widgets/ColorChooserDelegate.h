#pragma once

#include "widgets/FRGBColor.h"

// Receives the colours of a colour chooser; both reports are optional.
class ColorChooserDelegate {
public:
    virtual ~ColorChooserDelegate() = default;
    // The current colour, on every live change.
    virtual void colorChosen(const FRGBColor&) {}
    // The colour with confirm (YES) or cancel (NO), when the host calls okUp / cancelUp.
    virtual void colorChosenTapedOk(const FRGBColor&, bool) {}
};
