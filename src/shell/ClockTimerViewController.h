#pragma once

#include "platform/uikit/ViewController.h"
#include "widgets/InterfaceOrientation.h"

// An empty screen that turns with the device in every orientation; the start screen's
// companion, which no screen of the console opens.
class ClockTimerViewController : public ViewController {
public:
    using ViewController::ViewController;

    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation) const { return true; }
};
