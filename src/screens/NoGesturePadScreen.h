#pragma once

#include "screens/GesturePadScreen.h"

// No gesture pad is open.
class NoGesturePadScreen : public GesturePadScreen {
public:
    void setGestureCommandName(const QString&) override {}
    void setCueInfo(const QString&, const CuePtr&, const QString&) override {}
};
