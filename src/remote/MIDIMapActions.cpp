/*
 * Carries out what the learned maps assign to an incoming MIDI message. dispatch asks a matcher in
 * a fixed order: cue buttons in mixer mode or stack controls outside it, then application
 * commands, then track controls. A match in an earlier group ends the search, while the track
 * controls may move several tracks with one message. The maps are only read here; the effects go
 * through the owner, the stack control, the cue and track helpers and the screens.
 */
#include "remote/MIDIMapActions.h"

#include "engine/OutputEngine.h"
#include "platform/foundation/UserDefaults.h"
#include "remote/ApplicationCommand.h"
#include "remote/MIDIMapMatcher.h"
#include "remote/MIDIMapStore.h"
#include "remote/MIDISettingsKeys.h"
#include "remote/MIDIValueScaling.h"
#include "remote/RemoteControlOwner.h"
#include "remote/RemoteStackControl.h"
#include "screens/CoverFlowScreen.h"
#include "screens/CuePagesScreen.h"
#include "screens/MainWindowScreen.h"
#include "screens/MixerScreen.h"
#include "show/ShowData.h"

namespace {
constexpr int kMixerMode = 0;
// Red, green and blue; a fourth learned channel is kept but moves nothing.
constexpr int kColorChannelsMoved = 3;
} // namespace

MIDIMapActions::MIDIMapActions(ShowData& show, OutputEngine& engine, RemoteControlOwner& owner,
    RemoteStackControl& stacks, const MIDIMapStore& store, const RemoteScreens& screens)
    : show_(show)
    , engine_(engine)
    , owner_(owner)
    , stacks_(stacks)
    , store_(store)
    , mixer_(screens.mixer)
    , cuePages_(screens.cuePages)
    , coverFlow_(screens.coverFlow)
    , mainWindow_(screens.mainWindow)
    , cues_(show, owner, screens)
    , tracks_(owner, screens)
{
}

bool MIDIMapActions::isMixerMode() const
{
    return engine_.state().appDataOutputMode == kMixerMode;
}

bool MIDIMapActions::coverFlowShown() const
{
    return coverFlow_->isShown();
}

MIDIMapActions::Outcome MIDIMapActions::dispatch(
    const MIDIMessage& message, bool channelDependent, bool inMIDILearnMode)
{
    const MIDIMaps& maps = store_.maps();
    // Built anew for each message, so it works with the current maps and channel setting.
    const MIDIMapMatcher matcher(maps, channelDependent);
    if (isMixerMode()) {
        if (const auto cue = matcher.cueButton(message, int(show_.cueScenes.size()))) {
            cues_.toggleCue(*cue, inMIDILearnMode);
            return Outcome::ShowMessage;
        }
    } else if (!maps.playFaders->empty()) {
        const OutputState& state = engine_.state();
        // The selection and the flip setting are read again for each message, since an earlier one
        // may have moved the selection.
        const MIDIMapMatcher::StackState stackState{int(show_.playbackStacks.size()), state.selectedStackIndex,
            state.selectedCueIndex, stacks_.cueCountOf(state.selectedStackIndex),
            UserDefaults::standard().boolForKey(MIDISettingsKey::MIDIPlayFadersFlip)};
        if (const auto action = matcher.stackAction(message, stackState)) {
            if (action->kind == MIDIMapMatcher::StackAction::Kind::Activate)
                stacks_.activateStack(action->index);
            else
                stacks_.moveToCue(action->index);
            // Stack actions alone return KeepStatus; the other paths, a message that matches
            // nothing included, return ShowMessage.
            return Outcome::KeepStatus;
        }
    }
    // A matched command uses up the message even when acts is false, so a track control learned
    // for the same message does not move.
    if (const auto command = matcher.globalCommand(message)) {
        globalCommand(command->code, command->acts, message, inMIDILearnMode);
        return Outcome::ShowMessage;
    }
    if (tracksFollowFaders()) {
        // The matcher gets each track's fixture type through the callback, with 0 for a track that
        // has none.
        const auto moved = matcher.trackControls(message, show_.totalNumberOfTracks(),
            [this](int index) { return show_.trackObjectAtIndex(index)->fixtureType().value_or(0); });
        for (const auto& [index, controlKey] : moved)
            moveTrackControl(show_.trackObjectAtIndex(index), controlKey, message.position());
    }
    return Outcome::ShowMessage;
}

void MIDIMapActions::globalCommand(int code, bool acts, const MIDIMessage& message, bool inMIDILearnMode)
{
    const float position = message.position();
    // The named cases do not look at acts and work from the message itself. Other codes run only
    // when acts is set.
    switch (code) {
    case ApplicationCommand::kMixerViewScroll:
        if (isMixerMode() && !coverFlowShown()) {
            scrollMixer(position);
            return;
        }
        // The dispatcher takes it like any other command (and ignores it).
        if (message.isTrigger())
            owner_.doMIDIaction(code);
        return;
    case ApplicationCommand::kCuesViewScroll:
        if (isMixerMode())
            scrollCuePages(position);
        return;
    case ApplicationCommand::kCueSelectionScrub:
        cues_.scrub(position, inMIDILearnMode, stacks_);
        return;
    case ApplicationCommand::kMasterLevelFader:
        setMasterLevel(position);
        return;
    default:
        if (acts)
            owner_.doMIDIaction(code);
    }
}

void MIDIMapActions::scrollMixer(float position)
{
    // The furthest offset is the content width less the visible width: with 3000 of content in a
    // frame of 1000, position 0.5 scrolls to 1000 and position 1 to 2000, the right end.
    mixer_->setContentOffsetX(position * (mixer_->contentWidth() - mixer_->frameWidth()));
}

void MIDIMapActions::scrollCuePages(float position)
{
    // Without a page for this position the pages stay where they are.
    if (const auto page = MIDIValueScaling::indexAt(position, cuePages_->numberOfTotalPages()))
        cuePages_->scrollToPage(*page, true);
    // Cover flow, when shown, follows the same position in addition to the pages.
    if (coverFlowShown())
        coverFlow_->scrollWithOffset(position, false);
}

void MIDIMapActions::setMasterLevel(float level)
{
    // The output level is set first; the title and slider then follow, so the main window agrees
    // with a level that came from MIDI.
    owner_.setMasterDMXOutputLevel(level);
    mainWindow_->setMasterLevelTitle(OutputEngine::masterLevelTitle(level));
    mainWindow_->setMasterLevelSliderValue(level);
}

bool MIDIMapActions::tracksFollowFaders() const
{
    // A locked cue open for editing keeps the faders from moving tracks; having no such cue does
    // not.
    const CuePtr& editable = show_.lastSelectedEditableCue;
    return !store_.maps().faders->empty() && isMixerMode() && !owner_.inCoverFlowMode()
        && !(editable && editable->isLocked());
}

void MIDIMapActions::moveTrackControl(const TrackPtr& track, const QString& controlKey, float position)
{
    // An X value is moved as the track's level, so the two keys share one call. A key that matches
    // none of the tests here is tried as a colour key.
    if (controlKey == MIDIControlKey::kValue || controlKey == MIDIControlKey::kXValue)
        tracks_.setLevel(track, position);
    else if (controlKey == MIDIControlKey::kYValue)
        tracks_.setY(track, position);
    else if (controlKey == MIDIControlKey::kBlackout)
        tracks_.toggleBlackout(track);
    else if (controlKey == MIDIControlKey::kSolo)
        tracks_.toggleSolo(track);
    else
        moveColorComponent(track, controlKey, position);
}

void MIDIMapActions::moveColorComponent(const TrackPtr& track, const QString& controlKey, float position)
{
    // The key is not parsed but compared with the six colour keys, two colours times three
    // channels. Channel 2 moves component 1, as components count from 0; a key that equals none of
    // the six does nothing.
    for (const bool startColor : {false, true}) {
        for (int channel = 1; channel <= kColorChannelsMoved; ++channel) {
            if (controlKey == MIDIControlKey::color(startColor, channel))
                tracks_.setColorComponent(track, startColor, channel - 1, position);
        }
    }
}
