#include "EngineFixture.h"
#include "cues/StackItemDetail.h"
#include "cues/StackItemEditor.h"
#include "cues/StackListEditor.h"
#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"

#include <mutex>
#include <random>
#include <set>
#include <thread>

namespace {
// Channel one of every frame sent since the last look; only what a test looks at is kept.
// Each frame takes a little real time: on the clock that runs through its waits at once, the
// playback thread (at real-time priority where the process may) would otherwise post its
// reports faster than a busy machine lets the main thread take them, and the reports pile up.
class ChannelOneSender final : public DMXSender {
public:
    bool isConnected() const override { return true; }
    void updateOutputData(const uint8_t* data, int, int numChannels) override
    {
        {
            std::lock_guard lock(mutex_);
            std::copy(data, data + numChannels, last_.begin());
            values_.push_back(data[0]);
        }
        std::this_thread::sleep_for(kRealTimePerFrame);
    }
    bool buffer(int, DmxFrame& frame) const override
    {
        std::lock_guard lock(mutex_);
        frame = last_;
        return true;
    }
    void setFPS(float) override {}

    std::vector<int> take()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(values_, {});
    }

private:
    static constexpr auto kRealTimePerFrame = std::chrono::microseconds(500);

    mutable std::mutex mutex_;
    DmxFrame last_{};
    std::vector<int> values_;
};

// Edits the lists from the main thread while the playback thread plays them, with the
// controller's answers to the lists' posts wired as the controller wires them.
class StackEditWhilePlayingTest : public EngineFixture {
protected:
    StackEditWhilePlayingTest()
    {
        engine.senders().setSACNSender(channelOne);
        items.setPlaybackStack(stacks[0]);
        items.setIsCurrentPlayingStack(true);
        auto& center = NotificationCenter::defaultCenter();
        center.addObserver(
            NotificationName::UpdateMultiStackImageCache, nullptr,
            [this](const Notification&) {
                engine.stacksDidChange(stacks, engine.state().selectedStackIndex, items.selectedCueIndex());
            },
            this);
        center.addObserver(
            NotificationName::CueStackPlaybackSelectionIndexChange, nullptr,
            [this](const Notification&) {
                engine.changeCueStackSelectionIndex(stacks, engine.state().shownStackIndex, items.selectedCueIndex());
            },
            this);
        center.addObserver(
            NotificationName::UpdateStacksTableViews, nullptr,
            [this](const Notification&) { engine.stackTimesDidChange(stacks); }, this);
        center.addObserver(
            NotificationName::PlayStackSelectionIndexChange, nullptr,
            [this](const Notification&) {
                engine.changePlayStackSelectionIndex(stacks, list.currentSelectedStackIndex());
            },
            this);
    }
    ~StackEditWhilePlayingTest() override
    {
        NotificationCenter::defaultCenter().removeObserver(this);
        engine.stopStackPlayback();
    }

    static std::shared_ptr<QTXOstrellaCueStack> stackOf(std::vector<uint8_t> channelOne)
    {
        auto stack = std::make_shared<QTXOstrellaCueStack>();
        for (uint8_t value : channelOne) {
            auto cue = std::make_shared<QTXOstrellaCue>();
            cue->editDmxdata([&](DmxFrame& frame) { frame[0] = value; });
            auto item = std::make_shared<QTXOstrellaCueStackItem>(cue);
            item->setCuePlaybackDuration(0.5f);
            item->setTransitionDurationIn(0.0f);
            stack->cues()->push_back(item);
        }
        return stack;
    }
    // Channel one of the frames sent from here on, in order, once this many have gone out.
    std::vector<int> nextFrames(size_t frames)
    {
        channelOne->take();
        std::vector<int> seen;
        waitUntil([&] {
            const auto more = channelOne->take();
            seen.insert(seen.end(), more.begin(), more.end());
            return seen.size() >= frames;
        });
        return seen;
    }
    std::set<int> valuesOfNextFrames(size_t frames)
    {
        const auto seen = nextFrames(frames);
        return {seen.begin(), seen.end()};
    }
    // How many frames each showing of `value` lasted, counting only those seen whole.
    static std::vector<int> wholeRunsOf(int value, const std::vector<int>& frames)
    {
        std::vector<int> runs;
        for (size_t start = 1; start < frames.size(); ++start) {
            if (frames[start] != value || frames[start - 1] == value)
                continue;
            size_t end = start;
            while (end < frames.size() && frames[end] == value)
                ++end;
            if (end < frames.size())
                runs.push_back(int(end - start));
        }
        return runs;
    }
    void followPlayback() { items.setSelectedCueIndex(engine.state().selectedCueIndex); }

    std::shared_ptr<ChannelOneSender> channelOne = std::make_shared<ChannelOneSender>();
    StackList stacks{stackOf({10, 20, 30}), stackOf({40})};
    StackListEditor list{stacks};
    StackItemEditor items;
};

TEST_F(StackEditWhilePlayingTest, ACutItemIsNoLongerPlayedAndAPastedOneIs)
{
    engine.state().loopMode = StackPlayer::LoopStack;
    engine.startStackPlayback(stacks);
    ASSERT_EQ(valuesOfNextFrames(200), (std::set<int>{10, 20, 30}));

    followPlayback();
    items.cutItem(items.itemAt(1));
    EXPECT_TRUE(engine.state().isPlaying);
    EXPECT_EQ(valuesOfNextFrames(200), (std::set<int>{10, 30}));

    followPlayback();
    items.pasteItem();
    items.appendItems({stacks[1]->cues()->front()});
    EXPECT_EQ(valuesOfNextFrames(300), (std::set<int>{10, 20, 30, 40}));
}

TEST_F(StackEditWhilePlayingTest, CuttingEveryItemStopsPlaybackInsteadOfPlayingAGhost)
{
    engine.state().loopMode = StackPlayer::LoopStack;
    engine.startStackPlayback(stacks);
    ASSERT_FALSE(valuesOfNextFrames(50).empty());
    while (items.itemCount() > 0) {
        followPlayback();
        items.cutItem(items.itemAt(0));
    }
    EXPECT_TRUE(waitUntil([&] { return !engine.isPlaybackRunning(); }));
    deliverReports();
    EXPECT_TRUE(observer.calls.contains("deactivate play"));
}

TEST_F(StackEditWhilePlayingTest, ListEditsInAnyOrderLeavePlaybackWithinTheEditedLists)
{
    engine.state().loopMode = StackPlayer::LoopAllStacks;
    engine.startStackPlayback(stacks);
    std::mt19937 random(25);
    for (int edit = 0; edit < 200; ++edit) {
        deliverReports();
        followPlayback();
        list.setCurrentSelectedStackIndex(engine.state().selectedStackIndex);
        items.setPlaybackStack(stacks[size_t(list.currentSelectedStackIndex())]);
        const int count = items.itemCount();
        const auto pick = [&](int n) { return n > 0 ? int(random() % unsigned(n)) : 0; };
        switch (random() % 6) {
        case 0:
            items.cutItem(items.itemAt(pick(count)));
            break;
        case 1:
            items.pasteItem();
            break;
        case 2:
            items.moveItem(pick(count), pick(count));
            break;
        case 3:
            items.appendItems({stackOf({uint8_t(edit)})->cues()->front()});
            break;
        case 4:
            list.copyStack(stacks[size_t(pick(list.stackCount()))]);
            list.pasteStack();
            break;
        default:
            list.addStack();
        }
    }
    engine.stopStackPlayback();
    const auto& state = engine.state();
    ASSERT_LT(state.selectedStackIndex, list.stackCount());
    EXPECT_LE(
        state.selectedCueIndex, std::max(int(stacks[size_t(state.selectedStackIndex.load())]->cues()->size()) - 1, 0));
}

// The timing popover and the item detail write into the items while the thread plays its
// own copy: the writes race with nothing, and the restart that Apply asks for plays on.
TEST_F(StackEditWhilePlayingTest, TimingEditsWhilePlayingRaceWithNothingAndPlaybackRunsOn)
{
    engine.state().loopMode = StackPlayer::LoopStack;
    engine.startStackPlayback(stacks);
    ASSERT_EQ(valuesOfNextFrames(200), (std::set<int>{10, 20, 30}));
    for (int edit = 0; edit < 20; ++edit) {
        for (const auto& item : *stacks[0]->cues()) {
            item->setTransitionDurationIn(0.0f);
            item->setCuePlaybackDuration(0.2f + 0.05f * float(edit % 3));
            item->cue()->setName(QStringLiteral("Renamed %1").arg(edit));
        }
        engine.loopModeDidChange(stacks);
        EXPECT_TRUE(engine.state().isPlaying);
    }
    EXPECT_EQ(valuesOfNextFrames(200), (std::set<int>{10, 20, 30}));
}

// The item detail writes an item's times as the operator moves the slider or the hold wheels;
// the looping stack takes them the next time it comes to the item.
TEST_F(StackEditWhilePlayingTest, AnItemsHoldAndFadeEditedWhilePlayingReachTheRunningLoop)
{
    engine.state().loopMode = StackPlayer::LoopStack;
    engine.startStackPlayback(stacks);
    const auto before = wholeRunsOf(20, nextFrames(200));
    ASSERT_FALSE(before.empty());

    // Four times the hold: the item shows about four times as many frames each time round.
    const CueList cues;
    StackItemDetail((*stacks[0]->cues())[1], cues).setHoldTime(2.0f);
    const auto after = wholeRunsOf(20, nextFrames(400));
    ASSERT_FALSE(after.empty());
    EXPECT_GT(*std::min_element(after.begin(), after.end()), 3 * before.front());

    StackItemDetail((*stacks[0]->cues())[2], cues).setFadeTime(1.0f);
    const auto frames = nextFrames(400);
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](int value) { return value > 20 && value < 30; }));
}

TEST_F(StackEditWhilePlayingTest, ALoopModeChangeRestartsTheOneRunWhichThenEndsByItself)
{
    engine.state().loopMode = StackPlayer::LoopStack;
    engine.startStackPlayback(stacks);
    ASSERT_FALSE(valuesOfNextFrames(20).empty());
    engine.state().loopMode = StackPlayer::PlayItemOnce;
    engine.loopModeDidChange(stacks);
    EXPECT_TRUE(waitUntil([&] { return !engine.isPlaybackRunning(); }));
    deliverReports();
    EXPECT_EQ(observer.calls.count("finished"), 1);

    // Stopped, a mode change starts nothing.
    engine.state().loopMode = StackPlayer::LoopStack;
    engine.loopModeDidChange(stacks);
    EXPECT_FALSE(engine.state().isPlaying);
}
} // namespace

// Deleting a stack above the current one puts the next stack in the current one's place, with
// the item the old one had selected, past the end of a shorter stack: Play starts the stack now
// current at its first item.
TEST_F(StackEditWhilePlayingTest, PlayAfterAStackAboveTheCurrentOneIsDeletedStartsAtTheFirstItem)
{
    stacks.insert(stacks.begin(), stackOf({5}));
    list.setCurrentSelectedStackIndex(1);
    engine.state().selectedStackIndex = 1;
    engine.state().shownStackIndex = 1;
    engine.state().selectedCueIndex = 2;
    engine.state().loopMode = StackPlayer::LoopStack;
    list.deleteStack(0);

    engine.startStackPlayback(stacks);
    EXPECT_EQ(valuesOfNextFrames(50), (std::set<int>{40}));
    EXPECT_EQ(engine.state().selectedCueIndex, 0);
}
