/*
 * Carries out console commands given as codes, and remote control events once they have been
 * mapped to such codes or to output on and off. doMIDIaction first looks for a stack play button,
 * then switches on the code; most branches depend on whether the engine is in stacks mode. Mode
 * changes share the same helpers, which close popovers, leave cover flow and end MIDI learn before
 * the screen is switched. A locked cover flow can stop a command halfway, so callers must check
 * what leaveCoverFlow returns.
 */
#include "remote/CommandDispatcher.h"

#include "engine/OutputEngine.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/PasswordStore.h"
#include "remote/ApplicationCommand.h"
#include "remote/RemoteControlEventMap.h"
#include "remote/RemoteControlOwner.h"
#include "screens/CoverFlowScreen.h"
#include "screens/MainWindowScreen.h"
#include "screens/StackPlayScreen.h"
#include "screens/TrackDetailScreen.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"
#include "show/ShowData.h"

#include <map>

namespace {

// The loop mode that follows each mode in the loop button's cycle 0, 3, 4, 1, 2.
std::optional<int> nextLoopMode(int mode)
{
    switch (mode) {
    case 0:
        return 3;
    case 3:
        return 4;
    case 4:
        return 1;
    case 1:
        return 2;
    case 2:
        return 0;
    default:
        // A mode outside 0 to 4 has no successor, so cycleLoopMode leaves it unchanged and posts
        // nothing.
        return std::nullopt;
    }
}

void post(Topic<NoPayload> topic)
{
    NotificationCenter::defaultCenter().post(topic);
}

// The commands that are a button of the stack play screen.
const std::map<int, void (StackPlayScreen::*)()>& stackPlayButtons()
{
    using C = ApplicationCommand;
    using S = StackPlayScreen;
    // A code listed here is handled before the switch in doMIDIaction, so a case for it there
    // would not be reached.
    static const std::map<int, void (S::*)()> buttons = {
        {C::kPlayCueOnce, &S::playCueOnceAction},
        {C::kPlayLoop, &S::playLoopAction},
        {C::kPlayLoopMultiStack, &S::playLoopMultiStackAction},
        {C::kPlayMultiStack, &S::playMultiStackAction},
        {C::kPlayAllOnce, &S::playAllOnceAction},
        {C::kShuffleStack, &S::shuffle},
    };
    return buttons;
}
} // namespace

CommandDispatcher::CommandDispatcher(ShowData& show, OutputEngine& engine, RemoteControlOwner& owner,
    const RemoteScreens& screens, Clock& clock, PasscodeSource passcode)
    : show_(show)
    , engine_(engine)
    , owner_(owner)
    , mainWindow_(screens.mainWindow)
    , trackDetail_(screens.trackDetail)
    , coverFlow_(screens.coverFlow)
    , stackPlay_(screens.stackPlay)
    , clock_(clock)
    , passcode_(passcode ? std::move(passcode) : PasscodeSource([] {
        // The source is called at each attempt to leave cover flow, so the passcode is looked up
        // afresh and not kept here.
        return PasswordStore::standard().password(kPasscodeService, kPasscodeAccount);
    }))
{
}

CommandDispatcher::~CommandDispatcher()
{
    // The timer's callback uses this object, so a pending one must be cancelled before the object
    // goes.
    if (learnTimer_)
        learnTimer_->invalidate();
}

bool CommandDispatcher::isStacksMode() const
{
    return engine_.state().appDataOutputMode == OutputState::kStacksMode;
}

int CommandDispatcher::shownSegment() const
{
    return mainWindow_->selectedSegmentIndex();
}

bool CommandDispatcher::switchAcceptsInteraction() const
{
    return mainWindow_->segmentedControlAcceptsInteraction();
}

bool CommandDispatcher::showsTrackDetail() const
{
    return trackDetail_->isShowing();
}

// Returns true once the exit has been carried out. With the password setting on and a passcode
// that is not empty, it asks for the unlock instead and returns false; the caller then drops its
// command, which is not repeated after the unlock.
bool CommandDispatcher::leaveCoverFlow()
{
    const std::optional<QString> passcode = passcode_();
    const bool locked
        = UserDefaults::standard().boolForKey(SettingsKey::FSUsePassword) && passcode && !passcode->isEmpty();
    if (locked) {
        coverFlow_->unlockCoverFlow();
        return false;
    }
    owner_.exitFlowCoverMode();
    return true;
}

bool CommandDispatcher::coverFlowShown() const
{
    return owner_.inCoverFlowMode() || coverFlow_->isShown();
}

void CommandDispatcher::closeMasterPopover()
{
    mainWindow_->dismissPopover();
}

void CommandDispatcher::closePlayPopovers()
{
    stackPlay_->dismissPopovers();
}

// The selector's change runs the mode change.
void CommandDispatcher::selectScreen(int segment)
{
    mainWindow_->showSelectedSegment(segment);
    // The mode change is skipped when the engine already is in the wanted mode, so it does not run
    // a second time.
    if (engine_.state().appDataOutputMode != segment)
        owner_.changeOutputMode(segment);
}

void CommandDispatcher::endLearn()
{
    if (owner_.inMIDILearnMode())
        owner_.endMIDILearnMode();
}

// Returns whether playback may go on, not whether the screen changed. It is also true when the
// selector is not on the mixer or takes no touches; false comes only from a locked cover flow.
bool CommandDispatcher::switchToStacksForPlayback()
{
    if (shownSegment() != OutputState::kMixerMode || !switchAcceptsInteraction())
        return true;
    if (showsTrackDetail())
        mainWindow_->showMasterView();
    if (coverFlowShown() && !leaveCoverFlow())
        return false;
    endLearn();
    selectScreen(OutputState::kStacksMode);
    return true;
}

// Playback runs from the start of its thread until the thread has ended.
bool CommandDispatcher::isPlaying() const
{
    return engine_.isPlaybackRunning();
}

// The stack play screen follows the playback's start and stop.
void CommandDispatcher::startPlayback()
{
    post(NotificationName::StartCueStackPlayback);
}

void CommandDispatcher::stopPlayback()
{
    post(NotificationName::StopCueStackPlayback);
}

void CommandDispatcher::controlsMode()
{
    // A locked cover flow ends the command here, before a popover is closed or the mode changes.
    if (owner_.inCoverFlowMode() && !leaveCoverFlow())
        return;
    closeMasterPopover();
    if (isStacksMode() && switchAcceptsInteraction()) {
        closePlayPopovers();
        selectScreen(OutputState::kMixerMode);
    }
}

void CommandDispatcher::stacksMode()
{
    if (owner_.inCoverFlowMode() && !leaveCoverFlow())
        return;
    closeMasterPopover();
    if (shownSegment() != OutputState::kMixerMode || !switchAcceptsInteraction())
        return;
    if (showsTrackDetail())
        mainWindow_->showMasterView();
    endLearn();
    selectScreen(OutputState::kStacksMode);
}

// Works as a toggle: it leaves cover flow if that is on and enters it otherwise. Stacks mode is
// left first in both cases, without asking whether the selector takes touches.
void CommandDispatcher::coverFlowMode()
{
    if (isStacksMode()) {
        closePlayPopovers();
        selectScreen(OutputState::kMixerMode);
    }
    if (owner_.inCoverFlowMode()) {
        leaveCoverFlow();
        return;
    }
    closeMasterPopover();
    endLearn();
    owner_.enterFlowCoverMode();
}

// The loop button shows the new mode; no loop-mode change is posted.
void CommandDispatcher::cycleLoopMode()
{
    if (!isStacksMode())
        return;
    std::atomic<int>& loopMode = engine_.state().loopMode;
    // With mode 4 stored, the next is 1; the change is announced as a change to the show's
    // content.
    if (const std::optional<int> next = nextLoopMode(loopMode)) {
        loopMode = *next;
        NotificationCenter::defaultCenter().post(NotificationName::ShowContentDidChange);
    }
    stackPlay_->setCurrentLoopMode();
}

// Outside stacks mode the press is dropped without a trace.
void CommandDispatcher::pressStackPlayButton(StackPlayAction action)
{
    if (isStacksMode())
        ((*stackPlay_).*action)();
}

// In stacks mode one press resets playback, and a second within kDoublePressSeconds steps back
// instead. Presses in the other mode return before the clock is read, so they do not count towards
// a double press.
void CommandDispatcher::goToStart()
{
    if (!isStacksMode()) {
        owner_.loadFirstCueScene();
        return;
    }
    const Clock::TimePoint now = clock_.now();
    const bool doublePress
        = lastMIDIBackwardActionTime_ && now - *lastMIDIBackwardActionTime_ <= secondsToDuration(kDoublePressSeconds);
    // The time is kept after a double press too, so a third quick press counts as double again.
    lastMIDIBackwardActionTime_ = now;
    pressStackPlayButton(doublePress ? &StackPlayScreen::doubleBackwardAction : &StackPlayScreen::resetPlaybackAction);
}

void CommandDispatcher::toggleMIDILearn()
{
    // The title button takes no touches while learn is on.
    const bool learnPossible = mainWindow_->trackTitleButtonAcceptsInteraction();
    // Learn starts only if it is off and the title button takes touches, and ends only if it is on
    // and the button does not. Other combinations do nothing.
    if (!owner_.inMIDILearnMode() && learnPossible) {
        if (owner_.inCoverFlowMode() && !leaveCoverFlow())
            return;
        closeMasterPopover();
        if (isStacksMode() && switchAcceptsInteraction()) {
            closePlayPopovers();
            selectScreen(OutputState::kMixerMode);
            // A second request within the delay replaces the waiting timer, so learn is not
            // entered twice.
            if (learnTimer_)
                learnTimer_->invalidate();
            // After a switch from stacks to mixer, learn waits for kLearnDelay; without a switch
            // it starts at once.
            learnTimer_ = Timer::scheduledTimer(kLearnDelay, false, [this] { owner_.enterMIDILearnMode(); });
        } else {
            owner_.enterMIDILearnMode();
        }
    } else if (!learnPossible && owner_.inMIDILearnMode()) {
        owner_.endMIDILearnMode();
    }
}

void CommandDispatcher::doMIDIaction(int code)
{
    using C = ApplicationCommand;
    if (const auto button = stackPlayButtons().find(code); button != stackPlayButtons().end()) {
        pressStackPlayButton(button->second);
        return;
    }
    switch (code) {
    case C::kControlsMode:
        controlsMode();
        break;
    case C::kStacksMode:
        stacksMode();
        break;
    case C::kCoverFlowMode:
        coverFlowMode();
        break;
    case C::kPlayModeToggle:
        cycleLoopMode();
        break;
    case C::kMasterBlackout:
        owner_.blackoutAction();
        break;
    case C::kEnableAllTracks:
        if (!owner_.inCoverFlowMode())
            owner_.enableAll();
        break;
    case C::kDisableAllTracks:
        if (!owner_.inCoverFlowMode())
            owner_.disableAll();
        break;
    case C::kToggleMIDILearn:
        toggleMIDILearn();
        break;
    case C::kPlaybackToggle:
        // When a locked cover flow refuses the switch, playback is neither started nor stopped.
        if (!switchToStacksForPlayback())
            break;
        if (isPlaying())
            stopPlayback();
        else
            startPlayback();
        break;
    case C::kPlay:
        // The switch to the stacks screen comes first, so it happens even when playback is already
        // running.
        if (switchToStacksForPlayback() && !isPlaying())
            startPlayback();
        break;
    case C::kStop:
        // Stopping does not switch screens, so it works from whichever mode is shown.
        if (isPlaying())
            stopPlayback();
        break;
    case C::kNext:
        if (isStacksMode())
            pressStackPlayButton(&StackPlayScreen::forwardAction);
        else
            owner_.loadNextCueScene();
        break;
    case C::kPrevious:
        if (isStacksMode())
            pressStackPlayButton(&StackPlayScreen::backwardAction);
        else
            owner_.loadPreviousCueScene();
        break;
    case C::kGoToStart:
        goToStart();
        break;
    case C::kFirstCue:
        if (!isStacksMode())
            owner_.loadFirstCueScene();
        break;
    case C::kNextStack:
        if (isStacksMode())
            engine_.loadNextStack(show_.playbackStacks);
        break;
    case C::kPreviousStack:
        if (isStacksMode())
            engine_.loadPreviousStack(show_.playbackStacks);
        break;
    default:
        // Last Editable Cue and the value commands have nothing to do here.
        break;
    }
}

void CommandDispatcher::setOutputEnabled(bool enabled)
{
    UserDefaults& settings = UserDefaults::standard();
    // Compared before the setting is written, because both the update and the notification below
    // depend on the old value.
    const bool changes = settings.boolForKey(SettingsKey::MasterOutputEnabled) != enabled;
    if (changes) {
        mainWindow_->showOutputEnabled(enabled);
        engine_.state().outputEnabled = enabled;
        settings.setBool(SettingsKey::MasterOutputEnabled, enabled);
    }
    // The label is refreshed even when nothing changed, and is hidden while output is on.
    if (coverFlowShown())
        coverFlow_->setBlackoutLabelHidden(engine_.state().outputEnabled);
    // The output as it was asks for no rebuild, which would cut a running crossfade to its end.
    if (changes)
        post(NotificationName::OutputDataDidChange);
}

void CommandDispatcher::remoteControlReceived(const RemoteControlEvent& event)
{
    // This check covers remote events only; a direct call to doMIDIaction goes ahead while a modal
    // is up.
    if (mainWindow_->isPresentingModal())
        return;
    // The mapping depends on the current mode, so the same event can give a different action in
    // stacks mode; an event without an action is ignored.
    const std::optional<RemoteControlEventMap::Action> action = RemoteControlEventMap::actionFor(event, isStacksMode());
    if (!action)
        return;
    if (!action->logLine.isEmpty())
        Log::info(action->logLine);
    switch (action->kind) {
    case RemoteControlEventMap::Action::Kind::command:
        doMIDIaction(action->code);
        break;
    case RemoteControlEventMap::Action::Kind::enableOutput:
        setOutputEnabled(true);
        break;
    case RemoteControlEventMap::Action::Kind::disableOutput:
        setOutputEnabled(false);
        break;
    }
}
