#pragma once

// What remote control needs of the X/Y focus control of a track.
class FocusControlScreen {
public:
    virtual ~FocusControlScreen() = default;

    // While open, the pad reloads from its track and redraws.
    virtual void update() = 0;
};
