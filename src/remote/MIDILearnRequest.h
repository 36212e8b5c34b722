#pragma once

#include "remote/MIDILearnPanel.h"

class QObject;

// The object of the notifications that open a learn panel: the touched control or the
// requesting screen's view, and what the screen knows of the control to learn.
struct MIDILearnRequest {
    enum class Button { None, Blackout, Solo };

    // The control the pop-over points at, or the view of the screen that asked for a sheet.
    QObject* control = nullptr;
    // The track of a fader or button, the cue of a cue pad or cue detail, the command entry of
    // the MIDI settings. A request to open a pop-over with a track is about its fader.
    MIDILearnPanel::Item item = {};
    // The fader's type (1 or 4 an X fader, 2 or 5 a Y fader).
    int faderType = 0;
    bool isCuePad = false;
    Button button = Button::None;
    // The stack learn options: the stack shown and the row whose Learn was pressed.
    int selectedStackIndex = 0;
    int selectedCommandIndex = 0;
};
