#include "remote/MIDICommandList.h"

#include "remote/ApplicationCommand.h"

const std::vector<MIDICommandList::Command>& MIDICommandList::commands()
{
    static const std::vector<Command> list = {
        {QStringLiteral("Toggle MIDI Learn"), ApplicationCommand::toggleMIDILearn},
        {QStringLiteral("Controls Mode"), ApplicationCommand::controlsMode},
        {QStringLiteral("Stacks Mode"), ApplicationCommand::stacksMode},
        {QStringLiteral("CoverFlow Mode"), ApplicationCommand::coverFlowMode},
        {QStringLiteral("Playback Toggle"), ApplicationCommand::playbackToggle},
        {QStringLiteral("Play"), ApplicationCommand::play},
        {QStringLiteral("Stop"), ApplicationCommand::stop},
        {QStringLiteral("Next"), ApplicationCommand::next},
        {QStringLiteral("Previous"), ApplicationCommand::previous},
        {QStringLiteral("Go To Start"), ApplicationCommand::goToStart},
        {QStringLiteral("Play Mode Toggle"), ApplicationCommand::playModeToggle},
        {QStringLiteral("Shuffle Stack"), ApplicationCommand::shuffleStack},
        {QStringLiteral("Next Stack"), ApplicationCommand::nextStack},
        {QStringLiteral("Previous Stack"), ApplicationCommand::previousStack},
        {QStringLiteral("Master Blackout"), ApplicationCommand::masterBlackout},
        {QStringLiteral("Master Level Fader"), ApplicationCommand::masterLevelFader},
        {QStringLiteral("Enable All Tracks"), ApplicationCommand::enableAllTracks},
        {QStringLiteral("Disable All Tracks"), ApplicationCommand::disableAllTracks},
        {QStringLiteral("Last Editable Cue"), ApplicationCommand::lastEditableCue},
        {QStringLiteral("Mixer View Scroll"), ApplicationCommand::mixerViewScroll},
        {QStringLiteral("Cues View Scroll"), ApplicationCommand::cuesViewScroll},
        {QStringLiteral("Cue Selection Scrub"), ApplicationCommand::cueSelectionScrub},
    };
    return list;
}
