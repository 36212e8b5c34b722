#pragma once

#include "screens/ValueEditorScreen.h"

// No value keypad or colour chooser opens.
class NoValueEditorScreen : public ValueEditorScreen {
public:
    void openKeypad(QObject*, Value) override {}
    void openColorPicker(QObject*, ColorEnd) override {}
    void reloadControlsPopups() override {}
};
