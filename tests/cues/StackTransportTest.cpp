/*
 * Checks the rules behind the cue stack screens through plain function calls, with no engine or
 * widgets. The transport tests start from one idle situation, change a few fields and look up
 * which notification each command would post. The others cover the loop mode cycle, the shuffle,
 * the typing of fade times and the marking of cues to add to a stack. Each test builds its own
 * data, so they can run in any order.
 */
#include "cues/StackTransport.h"

#include "cues/FadeTimeEntry.h"
#include "cues/SelectCuesList.h"
#include "cues/StackLoopMode.h"
#include "cues/StackShuffle.h"
#include "show/NotificationNames.h"

#include <gtest/gtest.h>

namespace {
using Command = StackTransport::Command;
using Situation = StackTransport::Situation;

// A console with two stacks, the first of three items selected, nothing edited, stopped.
Situation idle()
{
    Situation s;
    s.stackCount = 2;
    s.selectedStackIndex = 0;
    s.selectedStackItemCount = 3;
    s.selectedCueIndex = 0;
    s.cueAddEnabled = true;
    s.stackAddEnabled = true;
    return s;
}

// The name of the topic a command posts, empty when it posts none.
QString posted(Command command, const Situation& situation)
{
    const auto topic = StackTransport::notificationFor(command, situation);
    // A refused command becomes a null QString, which Qt compares equal to the empty `none` in the
    // table.
    return topic ? QString(topic->name) : QString();
}

// Hands the lambda a fresh idle() copy, so a table row names only what differs from idle and no
// row can affect another.
template <class Change> Situation with(Change change)
{
    Situation s = idle();
    change(s);
    return s;
}

TEST(StackTransportTest, EachCommandPostsOnlyWhereItsStateTableAllowsIt)
{
    const QString none;
    const QString start = NotificationName::StartCueStackPlayback.name;
    const QString stop = NotificationName::StopCueStackPlayback.name;
    const QString forward = NotificationName::ForwardInCueStack.name;
    const QString back = NotificationName::BackwardInCueStack.name;
    const QString reset = NotificationName::ResetCueStackPlayback.name;
    const QString resetAll = NotificationName::ResetAllCueStacksPlayback.name;
    // Rows are filled by position: after the state come Play, Stop, Forward, Backward, Reset and
    // ResetAll. The same order is used by the checks at the end of the test.
    struct Row {
        const char* situation;
        Situation state;
        QString play, stopped, forwarded, backed, reseted, resetAlled;
    };
    // Replaces the idle situation with a default one, so the stack count, the selection and
    // cueAddEnabled come from Situation's own initial values.
    const auto noStacks = with([](Situation& s) {
        s = Situation{};
        s.stackAddEnabled = true;
    });
    const auto emptyStack = with([](Situation& s) { s.selectedStackItemCount = 0; });
    // Editing items clears both flags, editing stacks only the second. Play tells them apart: it
    // is refused here but still posts while cueAddEnabled is true. Forward and both resets are
    // refused in either case, while Stop and Backward still post.
    const auto editingItems = with([](Situation& s) {
        s.cueAddEnabled = false;
        s.stackAddEnabled = false;
    });
    const auto editingStacks = with([](Situation& s) { s.stackAddEnabled = false; });
    const auto playing = with([](Situation& s) { s.playing = true; });
    // Compare with the empty stack that is not playing: Stop must stay available here, or a
    // running playback could not be ended after its last item was removed.
    const auto playingEmptied = with([](Situation& s) {
        s.playing = true;
        s.selectedStackItemCount = 0;
    });
    // With two stacks the valid indexes are 0 and 1, so 2 is the first one out of range. The item
    // count is still 3, which shows that the index alone is enough to refuse. ResetAll does not
    // depend on the selection and still posts.
    const auto selectionPastStacks = with([](Situation& s) { s.selectedStackIndex = 2; });
    // With three items, index 2 is the last valid one and Forward still posts from it. At 3 and at
    // -1 only Forward is refused; Play, Stop, Backward and Reset post as usual.
    const auto onLastItem = with([](Situation& s) { s.selectedCueIndex = 2; });
    const auto pastLastItem = with([](Situation& s) { s.selectedCueIndex = 3; });
    const auto negativeItem = with([](Situation& s) { s.selectedCueIndex = -1; });
    const std::vector<Row> table{
        {"idle", idle(), start, stop, forward, back, reset, resetAll},
        {"no stacks", noStacks, none, none, none, none, none, none},
        {"empty stack", emptyStack, none, none, none, none, none, resetAll},
        {"editing items", editingItems, none, stop, none, back, none, none},
        {"editing stacks", editingStacks, start, stop, none, back, none, none},
        {"playing", playing, none, stop, forward, back, reset, resetAll},
        {"playing, stack emptied", playingEmptied, none, stop, none, none, none, resetAll},
        {"selection past the stacks", selectionPastStacks, none, none, none, none, none, resetAll},
        {"on the last item", onLastItem, start, stop, forward, back, reset, resetAll},
        {"past the last item", pastLastItem, start, stop, none, back, reset, resetAll},
        {"negative item", negativeItem, start, stop, none, back, reset, resetAll},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.situation);
        EXPECT_EQ(posted(Command::Play, row.state), row.play);
        EXPECT_EQ(posted(Command::Stop, row.state), row.stopped);
        EXPECT_EQ(posted(Command::Forward, row.state), row.forwarded);
        EXPECT_EQ(posted(Command::Backward, row.state), row.backed);
        EXPECT_EQ(posted(Command::Reset, row.state), row.reseted);
        EXPECT_EQ(posted(Command::ResetAll, row.state), row.resetAlled);
    }
}

TEST(StackLoopModeTest, TapsCycleThroughTheFiveModesAndUnknownModesStay)
{
    std::vector<int> visited;
    // The assignment inside push_back feeds each result into the next tap: 0 gives 3, then 4, 1, 2
    // and back to 0.
    for (int mode = 0, taps = 0; taps < 5; ++taps)
        visited.push_back(mode = StackLoopMode::next(mode));
    EXPECT_EQ(visited, (std::vector<int>{3, 4, 1, 2, 0}));
    EXPECT_EQ(StackLoopMode::imageName(1), "cuestack_playonce.png");
    EXPECT_EQ(StackLoopMode::imageName(2), "cuestack_playcue.png");
    // A number outside the cycle comes back unchanged instead of jumping to some valid mode.
    EXPECT_EQ(StackLoopMode::next(7), 7);
    EXPECT_EQ(StackLoopMode::imageName(-1), "");
}

TEST(StackShuffleTest, EveryItemLeavesItsPlaceInOneCycle)
{
    // Counts 0 and 1 have nowhere to move an item, so they only show that the shuffle copes with
    // them and loses nothing. From 2 up, no item may stay where it was.
    for (int count : {0, 1, 2, 3, 7}) {
        StackItemList items;
        for (int i = 0; i < count; ++i)
            items.push_back(std::make_shared<QTXOstrellaCueStackItem>(QTXOstrellaCueStackItem::Unset{}));
        // Copies the shared pointers, not the items, so the comparisons below go by identity even
        // though the items are all built alike.
        const StackItemList before = items;
        // A fixed seed and a small generator make the draws the same in each run, so a failure can
        // be repeated. The unsigned product may wrap, which is well defined, and the mask keeps 31
        // bits.
        unsigned draw = 12345;
        StackShuffle::shuffle(items, [&] { return draw = (draw * 1103515245u + 12345u) & 0x7fffffffu; });
        for (int i = 0; i < count; ++i) {
            if (count > 1) {
                EXPECT_NE(items[size_t(i)], before[size_t(i)]) << count << " items, place " << i;
            }
            EXPECT_NE(std::find(items.begin(), items.end(), before[size_t(i)]), items.end());
        }
    }
}

TEST(FadeTimeEntryTest, TakesOneKeyAtATimeAndValuesFromZeroToSixty)
{
    // The first argument is what is typed, the second the text already there. An empty replacement
    // is a deletion and passes. A point passes once, so it is refused after "12.5", and "12" is
    // refused for being two characters at once.
    EXPECT_TRUE(FadeTimeEntry::acceptsReplacement("", "4.0"));
    EXPECT_TRUE(FadeTimeEntry::acceptsReplacement("7", "4"));
    EXPECT_TRUE(FadeTimeEntry::acceptsReplacement(".", "12"));
    EXPECT_FALSE(FadeTimeEntry::acceptsReplacement(".", "12.5"));
    EXPECT_FALSE(FadeTimeEntry::acceptsReplacement("a", "1"));
    EXPECT_FALSE(FadeTimeEntry::acceptsReplacement("12", ""));

    // The upper limit is inclusive: 60 is taken, 60.1 is not. Too large a value gives no value
    // instead of being clamped to 60. Empty text counts as 0, and the unit at the end of "2.7s" is
    // ignored.
    const std::vector<std::pair<QString, std::optional<float>>> values{{"60", 60.0f}, {"60.1", std::nullopt},
        {"75", std::nullopt}, {"12.5", 12.5f}, {"", 0.0f}, {"2.7s", 2.7f}, {"0", 0.0f}};
    for (const auto& [text, value] : values)
        EXPECT_EQ(FadeTimeEntry::valueOf(text), value) << text.toStdString();
    EXPECT_EQ(FadeTimeEntry::shownText(30.0f), "30.0s");
    EXPECT_EQ(FadeTimeEntry::keptText(4.0f), "4.0");
}

TEST(SelectCuesListTest, MarksEnableAddAndTheAddedItemsClearThem)
{
    CueList cues{
        std::make_shared<QTXOstrellaCue>(), std::make_shared<QTXOstrellaCue>(), std::make_shared<QTXOstrellaCue>()};
    SelectCuesList list(cues);
    // toggle returns whether any mark is left, not the state of the item toggled. The marks go
    // {0}, {0, 2}, {2} and then none, so only the fourth call returns false.
    EXPECT_TRUE(list.toggle(0));
    EXPECT_TRUE(list.toggle(2));
    EXPECT_TRUE(list.toggle(0)) << "one mark left keeps Add enabled";
    EXPECT_FALSE(list.toggle(2));
    // Marked in the order 2, 1 on purpose: the items must still come back as 1, 2.
    list.toggle(2);
    list.toggle(1);
    const auto items = list.takeMarked();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->cue(), cues[1]) << "in the list's order";
    EXPECT_EQ(items[1]->cue(), cues[2]);
    EXPECT_FALSE(list.anyMarked());

    // The mark is on the first cue, yet takeNewest must return the last one, so the result cannot
    // come from the marks.
    list.toggle(0);
    const auto newest = list.takeNewest();
    ASSERT_EQ(newest.size(), 1u);
    EXPECT_EQ(newest[0]->cue(), cues.back());
    EXPECT_FALSE(list.anyMarked()) << "recording a cue removes every mark";
    EXPECT_FALSE(SelectCuesList::fromTracksEnabled(0));
    EXPECT_FALSE(SelectCuesList::recordInputEnabled(true, false));
}
} // namespace
