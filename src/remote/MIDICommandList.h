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

    static const std::vector<Command>& commands();
};
