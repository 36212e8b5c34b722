/*
 * Builds the presenters for the cue screens from the window's views and the app delegate's
 * services, then connects the stack play controller to the clipboard, the MIDI state and the cue
 * scenes. That connection comes last in the constructor because it goes through stackPlay, which
 * the initialiser list must have created by then.
 */
#include "cues/CueScreens.h"

#include "core/OstrellaAppDelegate.h"
#include "core/ShowClipboard.h"
#include "cues/CoverFlowPresenter.h"
#include "cues/CueDetailPresenter.h"
#include "cues/CuePlaybackObserver.h"
#include "cues/EngineStackPlayback.h"
#include "cues/MasterPlayViewController.h"
#include "engine/OutputEngine.h"
#include "remote/MIDIInputController.h"
#include "show/ShowData.h"

CueScreens::CueScreens(Window window, OstrellaAppDelegate& controller)
    : cuePlayback(std::make_unique<CuePlaybackObserver>(window.pages, controller.engine().state()))
    , stackPlay(std::make_unique<MasterPlayViewController>(
          controller.show().playbackStacks, std::make_unique<EngineStackPlayback>(controller.engine().state())))
    , cueDetail(
          std::make_unique<CueDetailPresenter>(CueDetailPresenter::Parts{window.popovers, window.root, window.pages},
              controller.show(), controller.cueCommands(), controller.midi()))
    , coverFlow(std::make_unique<CoverFlowPresenter>(window.coverFlowHost, controller.coverFlow(), controller.state()))
{
    connectStackPlay(controller);
}

// Defaulted here, where the presenter types are complete, which a unique_ptr needs in order to
// delete its object.
CueScreens::~CueScreens() = default;

// The stack play screen pastes through the show's clipboard and follows the MIDI map's play
// faders as a project replaces them.
void CueScreens::connectStackPlay(OstrellaAppDelegate& controller)
{
    stackPlay->setPasteboard(&controller.clipboard().pasteboard());
    stackPlay->setMidiInputAvailable(controller.midi().midiConnected());
    stackPlay->setMidiProjectMapPlayFaders(controller.midi().mapStore().maps().playFaders);
    // The map in force is handed over directly above; this handler then passes on one that
    // replaces it.
    controller.midi().mapStore().setPlayFadersReplacedHandler(
        [this](const std::shared_ptr<MIDIControlMap>& map) { stackPlay->setMidiProjectMapPlayFaders(map); });
    // The track count goes in as a callback, so it is worked out when asked for instead of being
    // fixed now. It holds controller by reference, so controller must outlive its use.
    stackPlay->setAllCueScenes(
        &controller.show().cueScenes, [&controller] { return controller.show().totalNumberOfTracks(); });
}
