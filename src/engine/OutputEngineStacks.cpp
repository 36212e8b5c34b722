/*
 * Carries out the stack commands on the playback position held in state_. A move lets beginMove()
 * end what is running, stores the new indices, then has endMove() restart the run or GO to the
 * item. The indices must be stored between those two calls, because endMove() reads them back from
 * state_. Edits to the stacks take their own path: they restart the run from clamped indices or
 * only hand it new times.
 */
#include "engine/OutputEngine.h"
#include "engine/PlaybackObserver.h"
#include "show/QTXOstrellaCueStackItem.h"

#include <algorithm>

// Stack playback as the stack play screen and remote control drive it.

namespace {
// A null stack and a stack without a list both count as 0, so an index checked against this count
// also proves that both pointers can be followed.
int itemCount(const std::shared_ptr<QTXOstrellaCueStack>& stack)
{
    const auto items = stack ? stack->cues() : nullptr;
    return items ? int(items->size()) : 0;
}
} // namespace

std::shared_ptr<QTXOstrellaCueStack> OutputEngine::shownStack(const StackList& stacks) const
{
    const int shown = state_.shownStackIndex;
    return shown >= 0 && shown < int(stacks.size()) ? stacks[shown] : nullptr;
}

void OutputEngine::startStackPlayback(const StackList& stacks)
{
    if (startStackPlayback(PlaybackShow::of(stacks)))
        reporter_.reportNow(&PlaybackObserver::activatePlay);
}

void OutputEngine::stopStackPlayback(int stackListSelection)
{
    reporter_.reportNow(&PlaybackObserver::deactivatePlay);
    stopStackPlayback();
    // Stored only after the run has ended, so the playback thread no longer works with the index
    // while it changes.
    state_.selectedStackIndex = stackListSelection;
    reporter_.selectionDidChange();
}

void OutputEngine::loopModeDidChange(const StackList& stacks)
{
    if (!state_.isPlaying)
        return;
    stopStackPlayback();
    state_.playbackInterrupted = true;
    startStackPlayback(stacks);
}

// A playing run is stopped whatever `stopsGo` says; the argument matters only for a GO, which runs
// on when the command changes nothing. The result must reach endMove(), or a stopped run would not
// start again.
bool OutputEngine::beginMove(bool stopsGo)
{
    if (state_.isPlaying) {
        stopStackPlayback();
        return true;
    }
    if (stopsGo && state_.inTransitionMode)
        stopGo();
    return false;
}

void OutputEngine::endMove(const StackList& stacks, bool wasPlaying, bool moved)
{
    if (wasPlaying) {
        startStackPlayback(stacks);
        return;
    }
    if (!moved || !settings_.outputOnStackCueChange)
        return;
    const auto stack = shownStack(stacks);
    const int selected = state_.selectedCueIndex;
    if (selected < 0 || selected >= itemCount(stack))
        return;
    if (const auto& item = (*stack->cues())[selected]) {
        // Cleared so that a timed length switched on for an earlier GO does not carry over into
        // this one.
        state_.useMSCTimedGoLength = false;
        goToCueTransitionForCueItem(*item);
    }
}

// The indices are stored before the reporter is called, which copies the selected pair at that
// moment. shownStackIndex is set here as well because endMove() finds the stack through it and
// cannot wait for the reporter's posted work.
void OutputEngine::selectStack(int stackIndex)
{
    state_.selectedCueIndex = 0;
    state_.selectedStackIndex = stackIndex;
    state_.shownStackIndex = stackIndex;
    reporter_.setMultiCueStackSelection();
}

void OutputEngine::resetAllCueStacksPlayback(const StackList& stacks)
{
    if (stacks.empty())
        return;
    const bool wasPlaying = beginMove(true);
    selectStack(0);
    // Sent after beginMove(), so that no step of the old run or GO follows the blackout. Passing
    // false for `moved` below keeps a stopped engine dark instead of going to the first item.
    output_.sendBlackoutFrame();
    endMove(stacks, wasPlaying, false);
}

void OutputEngine::resetPositionInCueStack(const StackList& stacks)
{
    const bool wasPlaying = beginMove(true);
    if (state_.selectedCueIndex > 0) {
        state_.selectedCueIndex = 0;
        reporter_.setCueStackSelection();
    }
    output_.sendBlackoutFrame();
    endMove(stacks, wasPlaying, false);
}

void OutputEngine::backwardInCueStack(const StackList& stacks)
{
    // At item 0 nothing moves and a GO carries on, yet a playing run is still stopped and started
    // again at the same item.
    const bool moves = state_.selectedCueIndex > 0;
    const bool wasPlaying = beginMove(moves);
    if (moves) {
        --state_.selectedCueIndex;
        reporter_.setCueStackSelection();
    }
    endMove(stacks, wasPlaying, moves);
}

void OutputEngine::forwardInCueStack(const StackList& stacks)
{
    // With 4 items, index 3 gives 3 < 3 and stays put. An empty or missing stack gives 0 < -1, so
    // it never moves either.
    const bool moves = state_.selectedCueIndex < itemCount(shownStack(stacks)) - 1;
    const bool wasPlaying = beginMove(moves);
    if (moves) {
        ++state_.selectedCueIndex;
        reporter_.setCueStackSelection();
    }
    endMove(stacks, wasPlaying, moves);
}

void OutputEngine::changePlayStackSelectionIndex(const StackList& stacks, int stackIndex)
{
    // Compared before the index is overwritten. Picking the same stack again starts no GO, but
    // still returns to item 0.
    const bool changes = stackIndex != state_.selectedStackIndex;
    const bool wasPlaying = beginMove(changes);
    if (wasPlaying)
        state_.playbackInterrupted = true;
    state_.selectedCueIndex = 0;
    state_.selectedStackIndex = stackIndex;
    reporter_.selectionDidChange();
    // The next GO starts from the last step sent, also one the GO sent as it was stopped.
    if (!wasPlaying && state_.inTransitionMode.exchange(false)) {
        // A GO is still running here when the same stack was picked, as beginMove() then leaves it
        // alone. The wait must come before continueFromLastMix(), so that the GO's last step is
        // already mixed.
        go_.waitUntilEnded();
        crossfade_.continueFromLastMix();
    }
    endMove(stacks, wasPlaying, changes);
}

void OutputEngine::changeCueStackSelectionIndex(const StackList& stacks, int stackIndex, int cueIndex)
{
    // Either index differing counts as a move. The given indices are stored unchecked; for a
    // stopped engine endMove() tests them before it uses an item.
    const bool changes = stackIndex != state_.selectedStackIndex || cueIndex != state_.selectedCueIndex;
    const bool wasPlaying = beginMove(changes);
    state_.selectedCueIndex = cueIndex;
    state_.selectedStackIndex = stackIndex;
    state_.shownStackIndex = stackIndex;
    reporter_.selectionDidChange();
    endMove(stacks, wasPlaying, changes);
}

void OutputEngine::loadPreviousStack(const StackList& stacks)
{
    if (state_.selectedStackIndex < 1)
        return;
    const bool wasPlaying = beginMove(true);
    selectStack(state_.selectedStackIndex - 1);
    endMove(stacks, wasPlaying, true);
}

void OutputEngine::loadNextStack(const StackList& stacks)
{
    // The last stack is the end, without wrapping round: with 3 stacks, index 2 meets 2 >= 2 and
    // returns before anything is stopped.
    if (stacks.empty() || state_.selectedStackIndex >= int(stacks.size()) - 1)
        return;
    const bool wasPlaying = beginMove(true);
    selectStack(state_.selectedStackIndex + 1);
    endMove(stacks, wasPlaying, true);
}

void OutputEngine::stacksDidChange(const StackList& stacks, int stackIndex, int cueIndex)
{
    // A stopped engine checks its indices against the lists whenever it uses them.
    if (!state_.isPlaying)
        return;
    stopStackPlayback();
    state_.playbackInterrupted = true;
    // The inner max keeps the upper bound from falling to -1 on an empty list, since std::clamp
    // needs bounds in order. With 3 items, a cue index of 5 becomes 2; with no stacks, both
    // indices become 0.
    const int stack = std::clamp(stackIndex, 0, std::max(int(stacks.size()) - 1, 0));
    const int items = stack < int(stacks.size()) ? itemCount(stacks[stack]) : 0;
    state_.selectedStackIndex = stack;
    state_.selectedCueIndex = std::clamp(cueIndex, 0, std::max(items - 1, 0));
    // The edit may have left nothing to play: the play screen then shows the stopped state.
    if (!startStackPlayback(PlaybackShow::of(stacks)))
        reporter_.reportNow(&PlaybackObserver::deactivatePlay);
}

void OutputEngine::stackTimesDidChange(const StackList& stacks)
{
    // Tests the thread rather than isPlaying, because it is the thread that holds a copy of the
    // times.
    if (state_.playbackThreadAlive)
        player_.takeTimes(PlaybackShow::of(stacks));
}
