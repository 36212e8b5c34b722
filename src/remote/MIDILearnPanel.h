#pragma once

#include "show/InputControlMap.h"
#include "show/ShowTypes.h"

#include <array>
#include <variant>

class MIDILearnPanelScreen;

// An open MIDI learn panel: the item whose control waits for a message and the flags that
// say which control. The learn pop-ups fill it when they open it; its view may be missing.
struct MIDILearnPanel {
    using Item = std::variant<std::monostate, TrackPtr, CuePtr, StackPtr, std::shared_ptr<InputControlMap>>;

    Item representedItem;
    // The X or Y fader of an X/Y track.
    bool isX = false;
    bool isY = false;
    // Colour channels 1 to 4 of a colour changer, of the start colour with `isStartColor`.
    std::array<bool, 4> isColor{};
    bool isStartColor = false;
    bool isBlackoutButton = false;
    bool isSoloButton = false;
    // The step of a colour panel, or a stack's control (0 activate, 1 play fader, 2 fade
    // speed, 3 hold time).
    int currentIndex = 0;
    int colorChannelCount = 0;

    MIDILearnPanelScreen* view = nullptr;
};
