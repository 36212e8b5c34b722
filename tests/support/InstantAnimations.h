#pragma once

#include "platform/uikit/Animation.h"

// While it exists every animation arrives, and runs its completion, inside commit(); then the
// switch is as it was, also when an assertion ends the test early.
class InstantAnimations {
public:
    InstantAnimations()
        : previous_(Animation::durationsZero())
    {
        Animation::setDurationsZero(true);
    }
    ~InstantAnimations() { Animation::setDurationsZero(previous_); }
    InstantAnimations(const InstantAnimations&) = delete;
    InstantAnimations& operator=(const InstantAnimations&) = delete;

private:
    bool previous_;
};
