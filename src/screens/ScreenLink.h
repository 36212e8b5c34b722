#pragma once

#include "screens/ScreenSlot.h"

// A component's way to one screen: the controller's registration slot for it. The slot always
// holds a screen (a do-nothing one while none is registered), and each call reaches the screen
// registered at that moment.
template <class Screen> class ScreenLink {
public:
    explicit ScreenLink(Screen* const& slot)
        : slot_(&slot)
    {
    }

    explicit ScreenLink(const ScreenSlot<Screen>& slot)
        : slot_(&slot.screen_)
    {
    }

    Screen* operator->() const { return *slot_; }
    Screen& operator*() const { return **slot_; }

private:
    Screen* const* slot_;
};
