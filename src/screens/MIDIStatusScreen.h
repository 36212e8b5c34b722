#pragma once

#include <QString>

// What MIDI input needs of the status screen's MIDI status sub-screen.
class MIDIStatusScreen {
public:
    virtual ~MIDIStatusScreen() = default;

    // The input label shows the text of the last message.
    virtual void setInputText(const QString& text) = 0;
};
