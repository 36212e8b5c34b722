#include "remote/MIDICommandList.h"

const std::vector<MIDICommandList::Command>& MIDICommandList::commands()
{
    static const std::vector<Command> list = {
        {QStringLiteral("Toggle MIDI Learn"), 30},
        {QStringLiteral("Controls Mode"), 0},
        {QStringLiteral("Stacks Mode"), 1},
        {QStringLiteral("CoverFlow Mode"), 2},
        {QStringLiteral("Playback Toggle"), 40},
        {QStringLiteral("Play"), 41},
        {QStringLiteral("Stop"), 42},
        {QStringLiteral("Next"), 43},
        {QStringLiteral("Previous"), 44},
        {QStringLiteral("Go To Start"), 45},
        {QStringLiteral("Play Mode Toggle"), 3},
        {QStringLiteral("Shuffle Stack"), 9},
        {QStringLiteral("Next Stack"), 47},
        {QStringLiteral("Previous Stack"), 48},
        {QStringLiteral("Master Blackout"), 10},
        {QStringLiteral("Master Level Fader"), masterLevelFader},
        {QStringLiteral("Enable All Tracks"), 11},
        {QStringLiteral("Disable All Tracks"), 12},
        {QStringLiteral("Last Editable Cue"), 13},
        {QStringLiteral("Mixer View Scroll"), mixerViewScroll},
        {QStringLiteral("Cues View Scroll"), cuesViewScroll},
        {QStringLiteral("Cue Selection Scrub"), cueSelectionScrub},
    };
    return list;
}
