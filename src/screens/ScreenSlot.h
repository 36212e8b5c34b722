#pragma once

template <class Screen> class ScreenLink;

// A slot of Screens that always holds a screen: it is built from one and filled with one, never
// with a pointer that could be null, so no caller tests for a missing screen.
template <class Screen> class ScreenSlot {
public:
    ScreenSlot(Screen& screen)
        : screen_(&screen)
    {
    }

    ScreenSlot& operator=(Screen& screen)
    {
        screen_ = &screen;
        return *this;
    }

    Screen* operator->() const { return screen_; }
    Screen& operator*() const { return *screen_; }

    friend bool operator==(const ScreenSlot& slot, const Screen* screen) { return slot.screen_ == screen; }

private:
    friend class ScreenLink<Screen>;

    Screen* screen_;
};
