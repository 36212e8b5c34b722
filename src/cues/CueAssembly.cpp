/*
 * Builds the presenters of the cue screens from the window's places and the controller's parts,
 * then wires the stack play screen to the clipboard, the MIDI maps and the show's scenes.
 */
#include "cues/CueAssembly.h"

#include "core/ControllerParts.h"
#include "core/ShowClipboard.h"
#include "cues/CoverFlowPresenter.h"
#include "cues/CueDetailPresenter.h"
#include "cues/CuePlaybackObserver.h"
#include "cues/EngineStackPlayback.h"
#include "cues/MasterPlayViewController.h"
#include "remote/MIDIInputController.h"
#include "show/ShowData.h"

CueAssembly::CueAssembly(Window window, const ControllerParts& parts)
    : cuePlayback(std::make_unique<CuePlaybackObserver>(window.pages, parts.engineState))
    , stackPlay(std::make_unique<MasterPlayViewController>(parts.show.playbackStacks,
          std::make_unique<EngineStackPlayback>(
              parts.engineState, parts.setStackLoopMode, parts.setShownStack, parts.stackTimesDidChange)))
    , cueDetail(
          std::make_unique<CueDetailPresenter>(CueDetailPresenter::Parts{window.popovers, window.root, window.pages},
              parts.show, parts.cueCommands, parts.midi))
    , coverFlow(std::make_unique<CoverFlowPresenter>(window.coverFlowHost, parts.coverFlow, parts.state))
{
    // Runs in the body, after the initialisers, because it dereferences stackPlay.
    connectStackPlay(parts);
}

CueAssembly::~CueAssembly() = default;

// The stack play screen pastes through the show's clipboard and follows the MIDI map's play
// faders as a project replaces them.
void CueAssembly::connectStackPlay(const ControllerParts& parts)
{
    stackPlay->setPasteboard(&parts.clipboard.pasteboard());
    stackPlay->setMidiInputAvailable(parts.midi.midiConnected());
    // Hands over the map as it stands now; the handler below takes care of replacements.
    stackPlay->setMidiProjectMapPlayFaders(parts.midi.mapStore().maps().playFaders);
    parts.midi.mapStore().setPlayFadersReplacedHandler(
        [this](const std::shared_ptr<MIDIControlMap>& map) { stackPlay->setMidiProjectMapPlayFaders(map); });
    // The lambda binds the show itself and not the parts, so it still works once the parameter is
    // gone, as long as the show lives.
    stackPlay->setAllCueScenes(&parts.show.cueScenes, [&show = parts.show] { return show.totalNumberOfTracks(); });
}
