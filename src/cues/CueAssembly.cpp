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

CueAssembly::CueAssembly(Window window, const ControllerParts& controller)
    : cuePlayback(std::make_unique<CuePlaybackObserver>(window.pages, controller.engineState))
    , stackPlay(std::make_unique<MasterPlayViewController>(
          controller.show.playbackStacks, std::make_unique<EngineStackPlayback>(controller.engineState)))
    , cueDetail(
          std::make_unique<CueDetailPresenter>(CueDetailPresenter::Parts{window.popovers, window.root, window.pages},
              controller.show, controller.cueCommands, controller.midi))
    , coverFlow(std::make_unique<CoverFlowPresenter>(window.coverFlowHost, controller.coverFlow, controller.state))
{
    connectStackPlay(controller);
}

CueAssembly::~CueAssembly() = default;

// The stack play screen pastes through the show's clipboard and follows the MIDI map's play
// faders as a project replaces them.
void CueAssembly::connectStackPlay(const ControllerParts& controller)
{
    stackPlay->setPasteboard(&controller.clipboard.pasteboard());
    stackPlay->setMidiInputAvailable(controller.midi.midiConnected());
    stackPlay->setMidiProjectMapPlayFaders(controller.midi.mapStore().maps().playFaders);
    controller.midi.mapStore().setPlayFadersReplacedHandler(
        [this](const std::shared_ptr<MIDIControlMap>& map) { stackPlay->setMidiProjectMapPlayFaders(map); });
    stackPlay->setAllCueScenes(
        &controller.show.cueScenes, [&show = controller.show] { return show.totalNumberOfTracks(); });
}
