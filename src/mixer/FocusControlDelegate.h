#pragma once

// The host of a focus pad: the object that opened it writes the track and refreshes its own
// display. A host that does not take part in OK and Cancel says so, and is never asked.
class FocusControlDelegate {
public:
    virtual ~FocusControlDelegate() = default;

    // The pad's new X and Y (percent) after a relative change: Scrub, steering, an inversion
    // in Scrub.
    virtual void changedDeltaX(float x, float y) = 0;
    // After an absolute change; the host reads the pad's values.
    virtual void positionChosen() = 0;
    virtual bool answersPositionChosenTappedOk() const { return false; }
    virtual void positionChosenTappedOk(bool /*ok*/) {}
};
