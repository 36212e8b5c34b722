#pragma once

#include "show/ShowTypes.h"

// What the controller needs of a detail popover that asks to freeze a cue or make it editable
// again: the cue detail, or the stack item detail whose item's cue is meant. Posted as the
// object of "FreezeCueData" and "UnFreezeCueData" (as CueDetailScreen*).
class CueDetailScreen {
public:
    virtual ~CueDetailScreen() = default;

    virtual CuePtr representedCue() const = 0;
    // The popover shows a stack item, whose cue is taken from the tracks as they stand.
    virtual bool representsStackItem() const = 0;
    virtual void dismissPopover(bool animated) = 0;
};
