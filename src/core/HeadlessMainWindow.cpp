/*
 * Answers the selector's segment from the live output state at each call, so a mode change needs
 * no update here.
 */
#include "core/HeadlessMainWindow.h"

#include "engine/OutputState.h"

HeadlessMainWindow::HeadlessMainWindow(const OutputState& output, std::function<bool()> inMIDILearnMode)
    : output_(output)
    , inMIDILearnMode_(std::move(inMIDILearnMode))
{
}

int HeadlessMainWindow::selectedSegmentIndex() const
{
    return output_.appDataOutputMode;
}
