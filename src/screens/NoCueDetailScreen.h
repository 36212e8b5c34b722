#pragma once

#include "screens/CueDetailScreen.h"

// A detail popover that shows no cue and is not open.
class NoCueDetailScreen : public CueDetailScreen {
public:
    CuePtr representedCue() const override { return nullptr; }
    bool representsStackItem() const override { return false; }
    void dismissPopover(bool) override {}
};
