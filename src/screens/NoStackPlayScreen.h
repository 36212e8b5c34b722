/*
 * Accepts each playback button press and does nothing with it, so remote commands can go through
 * the stack play slot with no screen registered. No playback starts, stops or moves from here.
 */
#pragma once

#include "screens/StackPlayScreen.h"

// No stack play screen: its buttons are pressed in vain.
class NoStackPlayScreen : public StackPlayScreen {
public:
    void dismissPopovers() override {}
    void setCurrentLoopMode() override {}
    void playCueOnceAction() override {}
    void playLoopAction() override {}
    void playLoopMultiStackAction() override {}
    void playMultiStackAction() override {}
    void playAllOnceAction() override {}
    void shuffle() override {}
    void forwardAction() override {}
    void backwardAction() override {}
    void resetPlaybackAction() override {}
    void doubleBackwardAction() override {}
};
