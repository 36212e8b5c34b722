#pragma once

#include "screens/MIDILearnPanelScreen.h"

// A learn panel nobody sees: it shows nothing and its buttons are never pressed.
class NoMIDILearnPanelScreen : public MIDILearnPanelScreen {
public:
    void showLearnedMessage(const QString&) override {}
    void stopBlinking() override {}
    void setUserMessage(const QString&) override {}
    void setValueText(const QString&) override {}
    void setParameterIcon(const QString&) override {}
    void setHeaderImage(const QString&) override {}
    void startBlinking() override {}
    void setOKTitle(const QString&) override {}
    void setActions(std::function<void()>, std::function<void()>, std::function<void()>) override {}
};
