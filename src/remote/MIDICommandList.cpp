/*
 * Holds the fixed table of learnable commands, which MIDICommandEntries copies row by row into the
 * entries of the MIDI settings.
 */
#include "remote/MIDICommandList.h"

#include "remote/ApplicationCommand.h"

const std::vector<MIDICommandList::Command>& MIDICommandList::commands()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls hand out the same vector. MIDILearn files a learned message under the
    // decimal text of commandType, not under the name or the row. Renaming or moving a row
    // therefore leaves that lookup intact, while a changed code makes it miss what was learned
    // under the old one.
    static const std::vector<Command> list = {
        {QStringLiteral("Toggle MIDI Learn"), ApplicationCommand::kToggleMIDILearn},
        {QStringLiteral("Controls Mode"), ApplicationCommand::kControlsMode},
        {QStringLiteral("Stacks Mode"), ApplicationCommand::kStacksMode},
        {QStringLiteral("CoverFlow Mode"), ApplicationCommand::kCoverFlowMode},
        {QStringLiteral("Playback Toggle"), ApplicationCommand::kPlaybackToggle},
        {QStringLiteral("Play"), ApplicationCommand::kPlay},
        {QStringLiteral("Stop"), ApplicationCommand::kStop},
        {QStringLiteral("Next"), ApplicationCommand::kNext},
        {QStringLiteral("Previous"), ApplicationCommand::kPrevious},
        {QStringLiteral("Go To Start"), ApplicationCommand::kGoToStart},
        {QStringLiteral("Play Mode Toggle"), ApplicationCommand::kPlayModeToggle},
        {QStringLiteral("Shuffle Stack"), ApplicationCommand::kShuffleStack},
        {QStringLiteral("Next Stack"), ApplicationCommand::kNextStack},
        {QStringLiteral("Previous Stack"), ApplicationCommand::kPreviousStack},
        {QStringLiteral("Master Blackout"), ApplicationCommand::kMasterBlackout},
        {QStringLiteral("Master Level Fader"), ApplicationCommand::kMasterLevelFader},
        {QStringLiteral("Enable All Tracks"), ApplicationCommand::kEnableAllTracks},
        {QStringLiteral("Disable All Tracks"), ApplicationCommand::kDisableAllTracks},
        {QStringLiteral("Last Editable Cue"), ApplicationCommand::kLastEditableCue},
        {QStringLiteral("Mixer View Scroll"), ApplicationCommand::kMixerViewScroll},
        {QStringLiteral("Cues View Scroll"), ApplicationCommand::kCuesViewScroll},
        {QStringLiteral("Cue Selection Scrub"), ApplicationCommand::kCueSelectionScrub},
    };
    return list;
}
