#pragma once

#include "screens/AlertScreen.h"
#include "screens/CueDetailScreen.h"
#include "screens/MIDILearnPanelScreen.h"

// Do-nothing screens only tests use: no slot of Screens holds one, a fake derives from one.

// Alerts nobody sees: each is dropped unanswered.
class NoAlertScreen : public AlertScreen {
public:
    void present(Alert) override {}
};

// A detail popover that shows no cue and is not open.
class NoCueDetailScreen : public CueDetailScreen {
public:
    CuePtr representedCue() const override { return nullptr; }
    bool representsStackItem() const override { return false; }
    void dismissPopover(bool) override {}
};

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
