#pragma once

#include "screens/AlertScreen.h"

// The alerts of a console without screens: each is written to the log and answered with its
// cancel button (index 0) on a later pass of the main loop, as if the operator had tapped it.
class LoggedAlerts : public AlertScreen {
public:
    void present(Alert alert) override;

    // The registered alert screen, else the logged alerts.
    static AlertScreen& presenterFor(AlertScreen* registered);
};
