#pragma once

#include <QString>

#include <vector>

// The console commands that can be learned from MIDI, in the order the settings list them:
// each a display name and the command code the dispatcher performs.
class MIDICommandList {
public:
    struct Command {
        QString commandName;
        int commandType;
    };

    // Codes the MIDI input path handles itself rather than handing them to the dispatcher.
    static constexpr int mixerViewScroll = 14;
    static constexpr int cuesViewScroll = 15;
    static constexpr int cueSelectionScrub = 16;
    static constexpr int masterLevelFader = 60;

    static const std::vector<Command>& commands();
};
