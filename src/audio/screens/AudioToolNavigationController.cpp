/*
 * Passes disappearing on to the top controller; an empty stack gets nothing.
 */
#include "audio/screens/AudioToolNavigationController.h"

void AudioToolNavigationController::viewWillDisappear(bool animated)
{
    if (ViewController* shown = topViewController())
        shown->viewWillDisappear(animated);
}
