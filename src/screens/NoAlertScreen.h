#pragma once

#include "screens/AlertScreen.h"

// Alerts nobody sees: each is dropped unanswered.
class NoAlertScreen : public AlertScreen {
public:
    void present(Alert) override {}
};
