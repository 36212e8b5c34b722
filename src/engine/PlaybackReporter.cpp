#include "engine/PlaybackReporter.h"

#include "engine/OutputState.h"
#include "engine/PlaybackObserver.h"
#include "platform/foundation/MainThread.h"

struct PlaybackReporter::Target {
    OutputState& state;
    const OutputSettings& settings;
    PlaybackObserver* observer = nullptr;
    std::function<void()> stackSelectionHook;
};

PlaybackReporter::PlaybackReporter(OutputState& state, const OutputSettings& settings)
    : target_(std::make_shared<Target>(Target{state, settings, nullptr, {}}))
{
}

PlaybackReporter::~PlaybackReporter() = default;

void PlaybackReporter::setObserver(PlaybackObserver* observer)
{
    target_->observer = observer;
}

PlaybackObserver* PlaybackReporter::observer() const
{
    return target_->observer;
}

void PlaybackReporter::setStackSelectionHook(std::function<void()> hook)
{
    target_->stackSelectionHook = std::move(hook);
}

void PlaybackReporter::report(Report report)
{
    std::weak_ptr<Target> weak = target_;
    MainThread::perform(
        [weak, report] {
            if (const auto target = weak.lock(); target && target->observer)
                (target->observer->*report)();
        },
        false);
}

void PlaybackReporter::reportNow(Report report)
{
    if (target_->observer)
        (target_->observer->*report)();
}

void PlaybackReporter::selectionDidChange()
{
    afterSelectionChange(*target_);
}

void PlaybackReporter::perform(void (*work)(Target&, const Selection&))
{
    // The selection as it is now: the screens see every step, however fast they come.
    const Selection selection{target_->state.selectedStackIndex, target_->state.selectedCueIndex};
    std::weak_ptr<Target> weak = target_;
    MainThread::perform(
        [weak, work, selection] {
            if (const auto target = weak.lock())
                work(*target, selection);
        },
        false);
}

void PlaybackReporter::afterSelectionChange(Target& target)
{
    target.state.didChangeSelection = true;
    if (target.stackSelectionHook && target.settings.updateOnStackCueChange
        && target.state.appDataOutputMode == OutputState::kStacksMode)
        target.stackSelectionHook();
}

void PlaybackReporter::setCueStackSelection()
{
    perform([](Target& target, const Selection& selection) {
        if (target.observer) {
            const bool playingStackShown = selection.stackIndex == target.state.shownStackIndex;
            target.observer->selectStackItem(selection.cueIndex, playingStackShown);
        }
        afterSelectionChange(target);
    });
}

void PlaybackReporter::setMultiCueStackSelection()
{
    perform([](Target& target, const Selection& selection) {
        target.state.shownStackIndex = selection.stackIndex;
        if (target.observer) {
            target.observer->selectStack(selection.stackIndex);
            target.observer->selectStackItem(selection.cueIndex, true);
        }
        afterSelectionChange(target);
    });
}
