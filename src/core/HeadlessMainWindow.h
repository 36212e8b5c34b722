#pragma once

#include "screens/DoNothingScreens.h"

#include <functional>

struct OutputState;

// The main window of a console without screens: it shows nothing, but its selector shows the
// output mode and takes touches, and its title button takes them while MIDI learn is off, as
// on the real window.
class HeadlessMainWindow final : public NoMainWindowScreen {
public:
    HeadlessMainWindow(const OutputState& output, std::function<bool()> inMIDILearnMode);

    int selectedSegmentIndex() const override;
    bool segmentedControlAcceptsInteraction() const override { return true; }
    bool trackTitleButtonAcceptsInteraction() const override { return !inMIDILearnMode_(); }

private:
    const OutputState& output_;
    std::function<bool()> inMIDILearnMode_;
};
