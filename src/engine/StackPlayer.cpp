#include "engine/StackPlayer.h"

#include "engine/Crossfade.h"
#include "engine/FadeSchedule.h"
#include "engine/FrameOutput.h"
#include "engine/OutputState.h"
#include "engine/PlaybackObserver.h"
#include "engine/PlaybackReporter.h"
#include "platform/foundation/FramePacer.h"

#include <memory>
#include <mutex>

namespace {
constexpr float kPowerSavingFrameRate = 10.0f;
constexpr float kCueProgressMinimumHold = 1.5f;
constexpr float kTransitionProgressMinimumLength = 1.0f;
constexpr double kMicrosecondsPerSecond = 1000000.0;
constexpr DmxFrame kBlack{};

// How a run of items came to be played: the normal pass, the loop-stack wrap-around to the
// items before the start, or the other stacks of the loop-all-stacks mode.
enum class Pass { Normal, WrapAround, OtherStack };

const DmxFrame& frameOf(const PlaybackItem& item)
{
    return item.cue ? item.cue->dmxdata : kBlack;
}
} // namespace

struct StackPlayer::Run {
    explicit Run(Clock& clock)
        : clock(clock)
        , pacer(clock)
    {
    }

    PlaybackReporter::RunId id = 0;
    PlaybackShow show;
    std::vector<const PlaybackStack*> playable; // the stacks that have items
    int firstStack = 0; // in `playable`
    int startItem = 0;
    bool outputOnStackCueChange = false;
    bool opening = true; // the opening fade from black is still possible
    std::shared_ptr<const PlaybackCue> blankCue = std::make_shared<PlaybackCue>();
    DmxFrame openingFrame{};
    Clock& clock;
    FramePacer pacer;
    // Guards the items' times, which the main thread replaces while the run plays.
    mutable std::mutex timesMutex;
};

// The thread's work, split by step; one object per run, on the playback thread.
class StackPlayerRun {
public:
    StackPlayerRun(StackPlayer::Run& run, OutputState& state, const OutputSettings& settings, FrameOutput& output,
        Crossfade& crossfade, PlaybackReporter& reporter)
        : run_(run)
        , state_(state)
        , settings_(settings)
        , output_(output)
        , crossfade_(crossfade)
        , reporter_(reporter)
    {
    }

    void play();

private:
    bool enabled() const { return state_.cuePlaybackEnabled; }
    int loopMode() const { return state_.loopMode; }
    int stackCount() const { return int(run_.playable.size()); }
    const PlaybackStack& stack(int position) const { return *run_.playable[position]; }

    void playItems(int stackPosition, int from, int to, int startItem, Pass pass);
    // Copies of the items as they are now, times included.
    PlaybackItem itemAt(const PlaybackStack& stack, int item) const;
    PlaybackItem nextItem(int stackPosition, int item, Pass pass) const;
    PlaybackItem blankAfter(const PlaybackItem& item) const;
    void playItem(int stackPosition, int item, int startItem, Pass pass);
    void hold(const PlaybackItem& item, float framesPerSecond);
    void crossfadeLoop(
        const DmxFrame& from, const DmxFrame& to, float seconds, const PlaybackStack* advancing, Pass pass);
    bool selectionRule(const PlaybackStack& stack, float progress);
    void advanceSelection(const PlaybackStack& stack);
    void selectStackAfter(int stackPosition);
    void finishByItself();

    StackPlayer::Run& run_;
    OutputState& state_;
    const OutputSettings& settings_;
    FrameOutput& output_;
    Crossfade& crossfade_;
    PlaybackReporter& reporter_;
};

StackPlayer::StackPlayer(OutputState& state, const OutputSettings& settings, FrameOutput& output, Crossfade& crossfade,
    PlaybackReporter& reporter, Clock& clock)
    : state_(state)
    , settings_(settings)
    , output_(output)
    , crossfade_(crossfade)
    , reporter_(reporter)
    , clock_(clock)
{
}

StackPlayer::~StackPlayer()
{
    stop();
}

bool StackPlayer::start(PlaybackShow show)
{
    stop();
    auto run = std::make_shared<Run>(clock_);
    run->show = std::move(show);
    run->firstStack = -1;
    for (const PlaybackStack& stack : run->show.stacks) {
        if (stack.items.empty())
            continue;
        if (stack.index == state_.selectedStackIndex) {
            run->firstStack = int(run->playable.size());
            // The item of a stack that has since left its place (a stack deleted above it
            // moves the next into it) may lie past this one's end: it starts at its first.
            if (unsigned(state_.selectedCueIndex) >= stack.items.size())
                state_.selectedCueIndex = 0;
        }
        run->playable.push_back(&stack);
    }
    if (run->firstStack < 0)
        return false;
    current_ = run;
    run->id = reporter_.beginRun();
    // Set before the run starts, so that a move made at once already finds the run playing.
    state_.cuePlaybackEnabled = true;
    state_.playbackThreadAlive = true;
    state_.isPlaying = true;
    if (thread_.run([this, run] { this->run(*run); }))
        return true;
    state_.cuePlaybackEnabled = false;
    state_.playbackThreadAlive = false;
    state_.isPlaying = false;
    return false;
}

void StackPlayer::stop()
{
    state_.cuePlaybackEnabled = false;
    thread_.waitUntilIdle();
}

void StackPlayer::takeTimes(const PlaybackShow& edited)
{
    if (!current_)
        return;
    std::lock_guard lock(current_->timesMutex);
    std::vector<PlaybackStack>& stacks = current_->show.stacks;
    for (size_t stack = 0; stack < stacks.size() && stack < edited.stacks.size(); ++stack) {
        std::vector<PlaybackItem>& items = stacks[stack].items;
        const std::vector<PlaybackItem>& editedItems = edited.stacks[stack].items;
        if (items.size() != editedItems.size())
            continue;
        for (size_t item = 0; item < items.size(); ++item) {
            items[item].cuePlaybackDuration = editedItems[item].cuePlaybackDuration;
            items[item].transitionDurationIn = editedItems[item].transitionDurationIn;
        }
    }
}

void StackPlayer::run(Run& run)
{
    state_.currentCuePercentComplete = 0.0f;
    state_.curFrame = 0.0f;
    run.startItem = state_.selectedCueIndex;
    reporter_.setCueStackSelection();
    run.outputOnStackCueChange = settings_.outputOnStackCueChange;
    run.pacer.restart();
    StackPlayerRun(run, state_, settings_, output_, crossfade_, reporter_).play();
    // A change asked for while the run played (the blackout, a recall) was the run's to show:
    // the stage stands where the run left it, not rebuilt from the current item by the tick.
    state_.outputChanged = false;
    state_.cuePlaybackEnabled = false;
    state_.isPlaying = false;
    // The last change of shared state: whoever waits for the run may go on from here.
    state_.playbackThreadAlive = false;
}

void StackPlayerRun::play()
{
    while (enabled()) {
        for (int position = run_.firstStack; enabled(); ++position) {
            const int mode = loopMode();
            const bool allStacks = mode == StackPlayer::LoopAllStacks || mode == StackPlayer::PlayAllStacksOnce;
            if (position >= (allStacks ? stackCount() : run_.firstStack + 1))
                break;
            const int startItem = position == run_.firstStack ? run_.startItem : 0;
            playItems(position, startItem, int(stack(position).items.size()) - 1, startItem, Pass::Normal);
            if (!enabled())
                break;
            switch (loopMode()) {
            case StackPlayer::PlayStackOnce:
            case StackPlayer::PlayItemOnce:
                finishByItself();
                break;
            case StackPlayer::LoopStack:
                // No opening fade in the wrap-around: the item before was faded into already.
                run_.opening = false;
                playItems(position, 0, run_.startItem - 1, 0, Pass::WrapAround);
                break;
            default:
                if (loopMode() == StackPlayer::PlayAllStacksOnce && position == stackCount() - 1) {
                    state_.selectedStackIndex = 0;
                    state_.selectedCueIndex = 0;
                    reporter_.setMultiCueStackSelection();
                    run_.opening = false;
                    continue; // the position is past the last stack now: the stack loop ends
                }
                selectStackAfter(position);
            }
            run_.opening = false;
        }
        if (!enabled())
            break;
        if (loopMode() == StackPlayer::PlayAllStacksOnce) {
            finishByItself();
        } else if (loopMode() == StackPlayer::LoopAllStacks) {
            for (int position = 0; position < run_.firstStack && enabled(); ++position) {
                playItems(position, 0, int(stack(position).items.size()) - 1, 0, Pass::OtherStack);
                state_.selectedStackIndex = stack((position + 1) % stackCount()).index;
                reporter_.setMultiCueStackSelection();
            }
            run_.startItem = 0;
        }
    }
}

void StackPlayerRun::selectStackAfter(int position)
{
    const int shownStacks = int(run_.show.stacks.size());
    const int next = position + 1 < stackCount() ? position + 1 : 0;
    state_.selectedStackIndex = state_.selectedStackIndex < shownStacks - 1 ? stack(next).index : 0;
    state_.selectedCueIndex = 0;
    reporter_.setMultiCueStackSelection();
}

void StackPlayerRun::playItems(int stackPosition, int from, int to, int startItem, Pass pass)
{
    for (int item = from; item <= to && enabled(); ++item)
        playItem(stackPosition, item, startItem, pass);
}

PlaybackItem StackPlayerRun::itemAt(const PlaybackStack& stack, int item) const
{
    std::lock_guard lock(run_.timesMutex);
    return stack.items[size_t(item)];
}

PlaybackItem StackPlayerRun::nextItem(int stackPosition, int item, Pass pass) const
{
    std::lock_guard lock(run_.timesMutex);
    const PlaybackStack& current = stack(stackPosition);
    if (item + 1 < int(current.items.size()))
        return current.items[item + 1];
    const bool lastStack = stackPosition + 1 >= stackCount();
    const PlaybackItem& firstOfNextStack = stack(lastStack ? 0 : stackPosition + 1).items.front();
    if (pass == Pass::WrapAround)
        return current.items.front();
    if (pass == Pass::OtherStack)
        return firstOfNextStack;
    switch (loopMode()) {
    case StackPlayer::LoopStack:
        return current.items.front();
    case StackPlayer::LoopAllStacks:
        return firstOfNextStack;
    case StackPlayer::PlayAllStacksOnce:
        return lastStack ? blankAfter(current.items[item]) : firstOfNextStack;
    default:
        return blankAfter(current.items[item]);
    }
}

PlaybackItem StackPlayerRun::blankAfter(const PlaybackItem& item) const
{
    return PlaybackItem{run_.blankCue, 0.0f, item.cue ? item.cue->transitionDurationOut : 0.0f};
}

void StackPlayerRun::playItem(int stackPosition, int item, int startItem, Pass pass)
{
    const PlaybackStack& current = stack(stackPosition);
    const PlaybackItem played = itemAt(current, item);
    const float framesPerSecond = settings_.powerSavingEnabled ? kPowerSavingFrameRate : state_.frameRate.load();
    state_.curFrame = 0.0f;
    state_.currentCuePercentComplete = 0.0f;
    state_.totalNumberFrames = framesPerSecond * played.cuePlaybackDuration;
    if (loopMode() == StackPlayer::PlayItemOnce && item > startItem) {
        finishByItself();
        return;
    }
    if (run_.opening && item == 0 && played.transitionDurationIn > 0.0f) {
        run_.openingFrame.fill(0);
        if (state_.playbackInterrupted || run_.outputOnStackCueChange) {
            run_.openingFrame = state_.dmxdata;
            state_.playbackInterrupted = false;
        }
        crossfadeLoop(run_.openingFrame, frameOf(played), played.transitionDurationIn, nullptr, pass);
    }
    if (enabled() && played.cue)
        hold(played, framesPerSecond);
    state_.curFrame = 0.0f;
    state_.currentCuePercentComplete = 0.0f;
    if (!enabled())
        return;
    const PlaybackItem next = nextItem(stackPosition, item, pass);
    if (next.transitionDurationIn > 0.0f) {
        crossfadeLoop(frameOf(played), frameOf(next), next.transitionDurationIn, &current, pass);
    } else if (next.cue) {
        output_.cutTo(next.cue.get());
        advanceSelection(current);
    }
}

void StackPlayerRun::hold(const PlaybackItem& item, float framesPerSecond)
{
    if (item.cuePlaybackDuration >= kCueProgressMinimumHold)
        reporter_.report(&PlaybackObserver::showCueProgress, run_.id);
    // Counted as the frames were always counted, in single precision: 6 s at 30 frames per
    // second sends 180 frames, at 10 it sends 61, and a hold of 0 sends one.
    const float holdMicroseconds = item.cuePlaybackDuration * float(kMicrosecondsPerSecond);
    const double frameMicroseconds = kMicrosecondsPerSecond / double(framesPerSecond);
    const auto running = [this] { return enabled(); };
    for (float elapsed = 0.0f; elapsed <= holdMicroseconds && enabled();
         elapsed = float(double(elapsed) + frameMicroseconds)) {
        output_.cutTo(item.cue.get());
        run_.pacer.wait(secondsToDuration(1.0 / double(framesPerSecond)), 1, running);
        state_.curFrame = state_.curFrame + 1.0f;
        const float total = state_.totalNumberFrames;
        state_.currentCuePercentComplete = total > 0.0f ? state_.curFrame / total : 1.0f;
    }
    // A hide is not dropped with a replaced run, which would leave its bar over the new run.
    reporter_.report(&PlaybackObserver::hideCueProgress);
}

void StackPlayerRun::crossfadeLoop(
    const DmxFrame& from, const DmxFrame& to, float seconds, const PlaybackStack* advancing, Pass pass)
{
    crossfade_.begin(seconds);
    if (seconds >= kTransitionProgressMinimumLength)
        reporter_.report(&PlaybackObserver::showTransitionProgress, run_.id);
    state_.didChangeSelection = false;
    bool advanced = false;
    const int steps = crossfade_.stepCount();
    const Clock::TimePoint start = run_.clock.now();
    const FadeSchedule schedule(
        steps > 0 ? crossfade_.firstStepTime(start) : start, secondsToDuration(double(seconds) / steps));
    const auto running = [this] { return state_.inTransitionMode && enabled(); };
    run_.pacer.waitUntil(schedule.dueTime(1), 1, running);
    for (;;) {
        if (!state_.inTransitionMode) {
            const bool keepsLastMix = pass == Pass::Normal || (pass == Pass::WrapAround && run_.outputOnStackCueChange);
            if (enabled() && keepsLastMix)
                state_.dmxdata = state_.transitionDmxdataCache;
            break;
        }
        if (!enabled()) {
            // Stopped midway: the stage keeps the last step, the next fade starts from it, and
            // the crossfade is over, so the output is no longer held as fading.
            state_.dmxdata = output_.lastFrameBeforeMaster();
            crossfade_.finish();
            break;
        }
        const float progress = crossfade_.progress();
        state_.currentTransitionPercentComplete = progress;
        if (advancing && !advanced)
            advanced = selectionRule(*advancing, progress);
        if (crossfade_.step(from, to, schedule.stepDueAt(run_.clock.now())) == Crossfade::Step::Done) {
            crossfade_.finish();
            continue;
        }
        if (running())
            run_.pacer.waitUntil(schedule.dueTime(crossfade_.stepsDone() + 1), 1, running);
    }
    // As the hold's, not dropped with a replaced run.
    reporter_.report(&PlaybackObserver::hideTransitionProgress);
    if (pass == Pass::OtherStack)
        state_.dmxdata = to;
}

bool StackPlayerRun::selectionRule(const PlaybackStack& current, float progress)
{
    const int mode = loopMode();
    const bool intoNextStack = (mode == StackPlayer::LoopAllStacks || mode == StackPlayer::PlayAllStacksOnce)
        && state_.selectedCueIndex == int(current.items.size()) - 1 && state_.shownStackIndex == current.index;
    if (intoNextStack) {
        // The selection leaves the shown stack only once the crossfade into the next is done.
        if (progress != 1.0f)
            return false;
        reporter_.report(&PlaybackObserver::hideSelectionView, run_.id);
    } else if (!(progress >= 0.5f)) {
        return false;
    }
    advanceSelection(current);
    return true;
}

void StackPlayerRun::advanceSelection(const PlaybackStack& current)
{
    const int selected = state_.selectedCueIndex;
    const bool atLast = unsigned(selected) >= unsigned(current.items.size() - 1);
    state_.selectedCueIndex = atLast ? 0 : selected + 1;
    reporter_.setCueStackSelection();
}

void StackPlayerRun::finishByItself()
{
    reporter_.report(&PlaybackObserver::playbackDidFinish, run_.id);
    state_.cuePlaybackEnabled = false;
}
