/*
 * Carries out OSC messages on the console's tracks, cues, stacks and master level. Each one
 * posted, alone or in a bundle, is queued for the main loop, where processOSCMessageWork() decodes
 * it and hands the request to the perform() for its type. Track requests first pass
 * editableTrack(), and stack requests need stacks mode. Activation and GO stop what runs, write
 * the selected indexes into the engine's state, publish them and only then start output.
 */
#include "remote/OSCInputController.h"

#include "engine/OutputEngine.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "remote/MIDIValueScaling.h"
#include "remote/OSCAddressSpace.h"
#include "remote/OSCClient.h"
#include "remote/QTXOSCBundle.h"
#include "remote/RemoteControlOwner.h"
#include "screens/MainWindowScreen.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"
#include "show/ShowData.h"

#include <variant>

OSCInputController::OSCInputController(
    ShowData& show, OutputEngine& engine, RemoteControlOwner& owner, const RemoteScreens& screens)
    : show_(show)
    , engine_(engine)
    , owner_(owner)
    , mainWindow_(screens.mainWindow)
    , tracks_(owner, screens)
    , cues_(show, owner, screens)
    , stacks_(show, engine)
{
}

OSCInputController::~OSCInputController()
{
    unsubscribe();
}

void OSCInputController::subscribe(std::function<void()> enabledDidChange)
{
    // Drops an earlier subscription first, since a second set of observers would carry out each
    // message twice.
    unsubscribe();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(
        NotificationName::OSCEnabledDidChange, nullptr,
        [enabledDidChange = std::move(enabledDidChange)] { enabledDidChange(); }, this);
    center.addObserver(
        OSCClient::messageReadCompletionNotification, nullptr,
        [this](const std::shared_ptr<const QTXOSCMessage>& message) { schedule(message); }, this);
    center.addObserver(
        OSCClient::bundleReadCompletionNotification, nullptr,
        [this](const std::shared_ptr<const QTXOSCBundle>& bundle) { processOSCBundle(bundle); }, this);
}

void OSCInputController::unsubscribe()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void OSCInputController::processOSCBundle(const std::shared_ptr<const QTXOSCBundle>& bundle)
{
    if (!bundle)
        return;
    for (const auto& message : bundle->bundles())
        schedule(message);
}

void OSCInputController::schedule(std::shared_ptr<const QTXOSCMessage> message)
{
    if (!message)
        return;
    // The captured pointer keeps the message alive until then. Modes and locks are tested when the
    // work runs, so a message sees what the ones before it changed.
    lifetime_.performOnMainThread([this, message] { processOSCMessageWork(*message); });
}

void OSCInputController::processOSCMessageWork(const QTXOSCMessage& message)
{
    if (ignoresInput())
        return;
    // Overload resolution picks the perform() for the request's type; a new alternative in
    // OSCRequest does not compile until it has one.
    if (const std::optional<OSCRequest> request = OSCAddressSpace::requestFor(message))
        std::visit([this](const auto& each) { perform(each); }, *request);
}

bool OSCInputController::ignoresInput() const
{
    return mainWindow_->isPresentingModal() || mainWindow_->appInActive();
}

TrackPtr OSCInputController::editableTrack(int index) const
{
    // With no cue selected for editing, the lock does not count. A null result makes the callers
    // drop the request without a word.
    const CuePtr& edited = show_.lastSelectedEditableCue;
    if (stacks_.isStacksMode() || (edited && edited->isLocked()) || owner_.inCoverFlowMode())
        return nullptr;
    return show_.trackObjectAtIndex(index);
}

void OSCInputController::perform(const OSCTrackLevel& request)
{
    if (const TrackPtr track = editableTrack(request.track))
        tracks_.setLevel(track, request.level);
}

void OSCInputController::perform(const OSCTrackColor& request)
{
    if (const TrackPtr track = editableTrack(request.track))
        tracks_.setColorComponents(
            track, request.end == OSCColorEnd::start, {request.red, request.green, request.blue});
}

void OSCInputController::perform(const OSCTrackPosition& request)
{
    if (const TrackPtr track = editableTrack(request.track))
        tracks_.setPosition(track, request.x, request.y);
}

void OSCInputController::perform(const OSCTrackBlackoutToggle& request)
{
    if (const TrackPtr track = editableTrack(request.track))
        tracks_.toggleBlackout(track);
}

void OSCInputController::perform(const OSCTrackSoloToggle& request)
{
    if (const TrackPtr track = editableTrack(request.track))
        tracks_.toggleSolo(track);
}

void OSCInputController::perform(const OSCCueToggle& request)
{
    cues_.toggleCue(request.cue, owner_.inMIDILearnMode());
}

bool OSCInputController::stopOrSettle()
{
    // Called before the selection is changed, so that neither a playing run nor a GO still under
    // way goes on from the old one.
    if (!stacks_.isPlaying()) {
        stacks_.settleTransition();
        return false;
    }
    stacks_.haltPlayback(true);
    return true;
}

// Unlike a MIDI activation, the stack may be the selected one already: then only a stack
// whose position moved is published and gone to.
void OSCInputController::perform(const OSCStackActivation& request)
{
    if (!stacks_.isStacksMode() || !stacks_.stackAt(request.stack))
        return;
    const bool wasPlaying = stopOrSettle();
    OutputState& state = engine_.state();
    bool changed = request.stack != state.selectedStackIndex;
    state.selectedStackIndex = request.stack;
    // With stack 1 and cue 3 selected, activating stack 1 moves to cue 0 and counts as a change;
    // activating it again changes nothing. An empty stack leaves the cue index as it was.
    if (stacks_.cueCountOf(request.stack) > 0 && state.selectedCueIndex != 0) {
        state.selectedCueIndex = 0;
        changed = true;
    }
    if (changed)
        stacks_.publishStackSelection();
    // Playback that was stopped above starts again even when the selection did not change.
    if (wasPlaying)
        engine_.startStackPlayback(show_.playbackStacks);
    else if (changed && UserDefaults::standard().boolForKey(SettingsKey::OutputOnStackCueChange))
        stacks_.startTransitionToSelectedCue();
}

void OSCInputController::perform(const OSCStackPlayFader& request)
{
    const int selected = engine_.state().selectedStackIndex;
    if (!stacks_.isStacksMode() || !stacks_.stackAt(selected) || selected != request.stack)
        return;
    const int count = stacks_.cueCountOf(selected);
    const bool flip = UserDefaults::standard().boolForKey(SettingsKey::OSCPlayFadersFlip);
    const std::optional<int> target = MIDIValueScaling::playFaderCue(request.position, count, flip);
    // A moving fader sends many positions that fall on the same cue; only one that falls on
    // another cue moves the stack. With fewer than two cues there is nowhere to move.
    if (count >= 2 && target && *target != engine_.state().selectedCueIndex)
        stacks_.moveToCue(*target);
}

void OSCInputController::perform(const OSCStackGo& request)
{
    if (!stacks_.isStacksMode() || !stacks_.stackAt(request.stack))
        return;
    // A playing run is stopped and not started again.
    stopOrSettle();
    OutputState& state = engine_.state();
    bool changed = request.stack != state.selectedStackIndex;
    state.selectedStackIndex = request.stack;
    const int item = stacks_.itemToGo(request.stack, request.item);
    if (item != state.selectedCueIndex) {
        state.selectedCueIndex = item;
        changed = true;
    }
    // A GO to the item already selected ends here, without a transition even if a fade time was
    // given.
    if (!changed)
        return;
    stacks_.publishStackSelection();
    // Tests whether a fade time was given, not its value: 0 seconds also starts the transition,
    // whatever the setting says.
    if (request.fadeTime || UserDefaults::standard().boolForKey(SettingsKey::OutputOnStackCueChange))
        stacks_.startTransitionToSelectedCue(request.fadeTime);
}

void OSCInputController::perform(const OSCCommand& request)
{
    owner_.doMIDIaction(request.code);
}

void OSCInputController::perform(const OSCMasterLevel& request)
{
    owner_.setMasterDMXOutputLevel(request.level);
    // The title and slider are set here too, so that the window follows a level that did not come
    // from its own slider.
    mainWindow_->setMasterLevelTitle(OutputEngine::masterLevelTitle(request.level));
    mainWindow_->setMasterLevelSliderValue(request.level);
}

void OSCInputController::perform(const OSCCueScrub& request)
{
    cues_.scrub(request.position, owner_.inMIDILearnMode(), stacks_);
}
