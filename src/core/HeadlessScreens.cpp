/*
 * Supplies the one answer that needs the full OutputState: the selected segment, read afresh at
 * each call.
 */
#include "core/HeadlessScreens.h"

#include "engine/OutputState.h"

HeadlessScreens::HeadlessScreens(const OutputState& output, std::function<bool()> inMIDILearnMode)
    : output_(output)
    , inMIDILearnMode_(std::move(inMIDILearnMode))
{
}

int HeadlessScreens::selectedSegmentIndex() const
{
    return output_.appDataOutputMode;
}
