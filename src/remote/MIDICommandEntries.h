#pragma once

#include "show/InputControlMap.h"

#include <memory>
#include <vector>

// The learnable console commands as MIDI command entries, the rows of the MIDI input
// settings.
class MIDICommandEntries {
public:
    struct List {
        // Written with the list and never read.
        int controlMapInputType = 0;
        std::vector<std::shared_ptr<InputControlMap>> commands;
    };

    // New entries, without learned bytes, in the order of the command list.
    static List masterMIDICommandList();
};
