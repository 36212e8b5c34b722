#pragma once

#include "platform/uikit/NavigationController.h"

// The navigation stack around the audio tool and the tap pad. A popover tells only its
// content that it goes; this passes it on to the screen shown, so that the spectrum's timer
// stops with the popover however it closes.
class AudioToolNavigationController : public NavigationController {
public:
    using NavigationController::NavigationController;

    void viewWillDisappear(bool animated) override;
};
