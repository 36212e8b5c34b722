#pragma once

#include "screens/FocusControlScreen.h"

// No focus control pad: none opens.
class NoFocusControlScreen : public FocusControlScreen {
public:
    void presentFocusControl(QObject*) override {}
    void update() override {}
};
