/*
 * Moves playback to another stack or cue for remote control and answers questions about the
 * current position. The position lives in the engine's OutputState, which these methods read and
 * write directly, while the stacks come from ShowData. activateStack and moveToCue keep one order:
 * halt or settle what runs, write the new index, announce the selection, then restart playback or,
 * if the setting asks for it, start one transition.
 */
#include "remote/RemoteStackControl.h"

#include "engine/OutputEngine.h"
#include "engine/PlaybackObserver.h"
#include "platform/foundation/UserDefaults.h"
#include "show/SettingsKeys.h"
#include "show/ShowData.h"

namespace {
constexpr int kStacksMode = 1;
}

RemoteStackControl::RemoteStackControl(ShowData& show, OutputEngine& engine)
    : show_(show)
    , engine_(engine)
{
}

bool RemoteStackControl::isPlaying() const
{
    return engine_.state().isPlaying;
}

bool RemoteStackControl::isStacksMode() const
{
    return engine_.state().appDataOutputMode == kStacksMode;
}

StackPtr RemoteStackControl::stackAt(int index) const
{
    const StackList& stacks = show_.playbackStacks;
    // Null for an index outside the list lets cueCountOf and shownItemAt treat a missing stack
    // like an empty one.
    return index >= 0 && index < int(stacks.size()) ? stacks[size_t(index)] : nullptr;
}

int RemoteStackControl::cueCountOf(int stackIndex) const
{
    const StackPtr stack = stackAt(stackIndex);
    return stack ? int(stack->cues()->size()) : 0;
}

int RemoteStackControl::itemToGo(int stackIndex, int requested) const
{
    const int count = cueCountOf(stackIndex);
    const int current = engine_.state().selectedCueIndex;
    // Tries the requested cue, then the current one, then the first. In a stack of 5 with cue 2
    // current, a request for 7 gives 2; with 6 current it gives 0. Only the upper end is tested
    // here.
    return requested < count ? requested : current < count ? current : 0;
}

std::shared_ptr<QTXOstrellaCueStackItem> RemoteStackControl::shownItemAt(int cueIndex) const
{
    const StackPtr stack = stackAt(shownStackIndex());
    const int count = stack ? int(stack->cues()->size()) : 0;
    return cueIndex >= 0 && cueIndex < count ? (*stack->cues())[size_t(cueIndex)] : nullptr;
}

int RemoteStackControl::shownStackIndex() const
{
    return engine_.state().shownStackIndex;
}

int RemoteStackControl::selectedCueIndex() const
{
    return engine_.state().selectedCueIndex;
}

bool RemoteStackControl::outputOnStackCueChange() const
{
    return UserDefaults::standard().boolForKey(SettingsKey::OutputOnStackCueChange);
}

void RemoteStackControl::haltPlayback(bool deactivatePlay)
{
    engine_.state().cuePlaybackEnabled = false;
    // There may be no observer. activateStack asks for the deactivation, while moveToCue passes
    // false and leaves the observer alone.
    if (PlaybackObserver* play = engine_.observer(); play && deactivatePlay)
        play->deactivatePlay();
    engine_.stopStackPlayback();
}

void RemoteStackControl::settleTransition()
{
    const OutputState& state = engine_.state();
    // Ends a transition only while cue playback is off; with playback enabled it is left to run.
    if (state.inTransitionMode && !state.cuePlaybackEnabled)
        engine_.stopGo();
}

void RemoteStackControl::publishStackSelection()
{
    const int selected = engine_.state().selectedStackIndex;
    // shownItemAt looks in the shown stack, so without this activateStack would start a transition
    // to a cue of the old one.
    engine_.state().shownStackIndex = selected;
    if (PlaybackObserver* play = engine_.observer())
        play->selectStack(selected);
    engine_.setMultiCueStackSelection();
}

void RemoteStackControl::startTransitionToSelectedCue(std::optional<float> timedGoLength)
{
    OutputState& state = engine_.state();
    const auto item = shownItemAt(state.selectedCueIndex);
    if (!item)
        return;
    // Set on both paths: a go without a length turns the flag off, though the length of an earlier
    // timed go stays stored.
    state.useMSCTimedGoLength = timedGoLength.has_value();
    if (timedGoLength)
        state.mscTimedGoLength = *timedGoLength;
    engine_.goToCueTransitionForCueItem(*item);
}

void RemoteStackControl::activateStack(int stackIndex)
{
    // Kept before halting, because the decision to restart below must go by the state on entry.
    const bool wasPlaying = isPlaying();
    if (wasPlaying)
        haltPlayback(true);
    else
        settleTransition();
    OutputState& state = engine_.state();
    state.selectedStackIndex = stackIndex;
    // Another stack starts at its first cue. An empty one keeps the old index, for which
    // shownItemAt gives null, so no transition starts.
    if (cueCountOf(stackIndex) > 0 && state.selectedCueIndex != 0)
        state.selectedCueIndex = 0;
    publishStackSelection();
    if (wasPlaying)
        engine_.startStackPlayback(show_.playbackStacks);
    else if (outputOnStackCueChange())
        startTransitionToSelectedCue();
}

void RemoteStackControl::moveToCue(int cueIndex)
{
    const bool wasPlaying = isPlaying();
    if (wasPlaying)
        haltPlayback(false);
    else
        settleTransition();
    // Stored without a range test; scrub derives its index from the shown stack's cue count. For
    // an index outside the stack, startTransitionToSelectedCue does nothing.
    engine_.state().selectedCueIndex = cueIndex;
    engine_.setCueStackSelection();
    if (wasPlaying)
        engine_.startStackPlayback(show_.playbackStacks);
    else if (outputOnStackCueChange())
        startTransitionToSelectedCue();
}
