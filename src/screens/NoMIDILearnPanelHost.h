#pragma once

#include "screens/MIDILearnPanelHost.h"

// Nowhere for a learn panel to open: none is made.
class NoMIDILearnPanelHost : public MIDILearnPanelHost {
public:
    bool isLearnPopoverVisible() const override { return false; }
    MIDILearnPanelScreen* presentLearnPopover(QObject*, Anchor, int) override { return nullptr; }
    MIDILearnPanelScreen* presentLearnSheet(QObject*, int) override { return nullptr; }
    void dismissLearnSheet(int) override {}
};
