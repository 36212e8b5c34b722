#pragma once

#include "screens/MIDIStatusScreen.h"

// No MIDI status sub-screen to show the last message.
class NoMIDIStatusScreen : public MIDIStatusScreen {
public:
    void setInputText(const QString&) override {}
};
