/*
 * Brings playback reports to the observer on the main thread. report() posts a call, while
 * reportNow() makes it at once and so belongs on the main thread. Selection reports copy the
 * indices when asked and show them later, ending in afterSelectionChange(), which tells the rest
 * of the application even when no observer is set.
 */
#include "engine/PlaybackReporter.h"

#include "engine/OutputState.h"
#include "engine/PlaybackObserver.h"
#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"

PlaybackReporter::PlaybackReporter(OutputState& state, const OutputSettings& settings)
    : state_(state)
    , settings_(settings)
{
}

void PlaybackReporter::report(Report report)
{
    lifetime_.performOnMainThread([this, report] { reportNow(report); });
}

void PlaybackReporter::report(Report report, RunId run)
{
    lifetime_.performOnMainThread([this, report, run] {
        // Compared when the posted work runs, not when it is queued: a report from run 3 that
        // arrives after run 4 became current is dropped.
        if (run == currentRun_)
            reportNow(report);
    });
}

void PlaybackReporter::reportNow(Report report)
{
    if (observer_)
        (observer_->*report)();
}

void PlaybackReporter::selectionDidChange()
{
    afterSelectionChange();
}

void PlaybackReporter::perform(void (PlaybackReporter::*work)(const Selection&))
{
    // The selection as it is now: the screens see every step, however fast they come.
    const Selection selection{state_.selectedStackIndex, state_.selectedCueIndex};
    lifetime_.performOnMainThread([this, work, selection] { (this->*work)(selection); });
}

void PlaybackReporter::afterSelectionChange()
{
    // Set before the notification goes out, so that whoever handles it finds the flag on.
    state_.didChangeSelection = true;
    NotificationCenter::defaultCenter().post(NotificationName::PlaybackPositionDidChange);
    if (stackSelectionHook_ && settings_.updateOnStackCueChange && state_.appDataOutputMode == OutputState::kStacksMode)
        stackSelectionHook_();
}

void PlaybackReporter::setCueStackSelection()
{
    perform(&PlaybackReporter::showCueStackSelection);
}

void PlaybackReporter::showCueStackSelection(const Selection& selection)
{
    if (observer_) {
        // The stack index is the copied one, but the shown index is read now. With stack 2 playing
        // and stack 1 shown, the item is passed on without moving the highlight.
        const bool playingStackShown = selection.stackIndex == state_.shownStackIndex;
        observer_->selectStackItem(selection.cueIndex, playingStackShown);
    }
    afterSelectionChange();
}

void PlaybackReporter::setMultiCueStackSelection()
{
    perform(&PlaybackReporter::showMultiCueStackSelection);
}

void PlaybackReporter::showMultiCueStackSelection(const Selection& selection)
{
    // Stored first, so the shown stack is the selected one before the item is chosen, and the
    // highlight may always move.
    state_.shownStackIndex = selection.stackIndex;
    if (observer_) {
        observer_->selectStack(selection.stackIndex);
        observer_->selectStackItem(selection.cueIndex, true);
    }
    afterSelectionChange();
}
