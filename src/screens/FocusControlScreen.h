#pragma once

class QObject;

// What remote control and the application controller need of the X/Y focus control of a
// track.
class FocusControlScreen {
public:
    virtual ~FocusControlScreen() = default;

    // Opens the pad in a popover below the top button of the mixer column that asked, for
    // the column's track.
    virtual void presentFocusControl(QObject* column) = 0;

    // While open, the pad reloads from its track and redraws.
    virtual void update() = 0;
};
