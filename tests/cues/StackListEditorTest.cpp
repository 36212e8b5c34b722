/*
 * Editing rules for a list of stacks: naming, copying, deleting, moving, and the texts a row
 * shows. The editing tests hand their own list to an editor, call it, and read the outcome from
 * that same list, so the editor has to work on the caller's list and not on a copy. Shifts of the
 * current index are judged twice, by the index itself and by the number of notifications posted.
 */
#include "cues/StackListEditor.h"

#include "PostRecorder.h"
#include "cues/StackTimecode.h"
#include "show/NotificationNames.h"

#include <gtest/gtest.h>

namespace {
using StackPtr = std::shared_ptr<QTXOstrellaCueStack>;

// Each item has its own cue and lasts 2.0 s plus 0.5 s of transition in, so a stack of n items
// adds up to n * 2.5 s.
StackPtr stackNamed(const QString& name, int items = 0)
{
    auto stack = std::make_shared<QTXOstrellaCueStack>();
    stack->setName(name);
    for (int i = 0; i < items; ++i) {
        auto item = std::make_shared<QTXOstrellaCueStackItem>(QTXOstrellaCueStackItem::Unset{});
        item->setCue(std::make_shared<QTXOstrellaCue>());
        item->setCuePlaybackDuration(2.0f);
        item->setTransitionDurationIn(0.5f);
        stack->cues()->push_back(item);
    }
    return stack;
}

StackList stacksNamed(const QStringList& names)
{
    StackList stacks;
    for (const QString& name : names)
        stacks.push_back(stackNamed(name));
    return stacks;
}

// A stack whose name is unset comes out as an empty string, so the result has one entry per stack.
QStringList namesOf(const StackList& stacks)
{
    QStringList names;
    for (const auto& stack : stacks)
        names << stack->name().value_or("");
    return names;
}

TEST(StackListEditorTest, AddedStacksTakeTheNextFreeName)
{
    struct Case {
        QStringList existing;
        QString added;
    };
    // The number tried first is the count of stacks plus one; if that name is taken, a suffix
    // counts up. With "Stack 3" and "Stack 3-1" present the count gives "Stack 3", then "Stack
    // 3-1", and the first free name is "Stack 3-2".
    const std::vector<Case> cases{
        {{}, "Stack 1"}, {{"Stack 1"}, "Stack 2"}, {{"Stack 1", "Stack 3"}, "Stack 3-1"},
        {{"Stack 1", "Stack 3", "Stack 3-1"}, "Stack 4"}, {{"Stack 3", "Stack 3-1"}, "Stack 3-2"},
        {{"stack 2"}, "Stack 2"}, // names are compared exactly
    };
    for (const Case& c : cases) {
        StackList stacks = stacksNamed(c.existing);
        StackListEditor editor(stacks);
        // The return value is the row of the new stack. It equals the old size because the stack
        // is appended.
        EXPECT_EQ(editor.addStack(), c.existing.size()) << c.existing.join(",").toStdString();
        EXPECT_EQ(stacks.back()->name(), c.added) << c.existing.join(",").toStdString();
        EXPECT_TRUE(stacks.back()->cues()->empty());
    }
}

TEST(StackListEditorTest, PastedStacksAreCopiesNamedCopySharingTheCuesAsTheyAreAtPasteTime)
{
    StackList stacks{stackNamed("Intro", 1)};
    StackListEditor editor(stacks);
    EXPECT_FALSE(editor.canPaste());
    EXPECT_EQ(editor.pasteStack(), -1);

    // This pointer keeps the original alive after its row is deleted, so the pasted stacks can
    // still be compared with it.
    const StackPtr intro = stacks[0];
    editor.copyStack(intro);
    intro->cues()->push_back(stackNamed("", 1)->cues()->front()); // added after the copy
    EXPECT_FALSE(editor.deleteStack(0)); // the original goes
    EXPECT_EQ(editor.pasteStack(), 0);
    // Pasting does not use up the copied stack, and the second copy gets the same name as the
    // first: pasted names are not made unique.
    EXPECT_EQ(editor.pasteStack(), 1);
    EXPECT_EQ(namesOf(stacks), (QStringList{"Intro copy", "Intro copy"}));

    for (const auto& pasted : stacks) {
        ASSERT_EQ(pasted->cues()->size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const auto& original = (*intro->cues())[i];
            const auto& copy = (*pasted->cues())[i];
            // The items are new objects while the cue inside is the same one, so an edit to a cue
            // shows in both stacks but an edit to an item does not.
            EXPECT_NE(copy, original);
            EXPECT_EQ(copy->cue(), original->cue());
            EXPECT_EQ(copy->cuePlaybackDuration(), original->cuePlaybackDuration());
        }
    }
    (*stacks[0]->cues())[0]->setCuePlaybackDuration(9.0f); // times are each item's own
    EXPECT_EQ((*stacks[1]->cues())[0]->cuePlaybackDuration(), 2.0f);
    EXPECT_EQ((*intro->cues())[0]->cuePlaybackDuration(), 2.0f);
}

TEST(StackListEditorTest, DeletingKeepsTheCurrentIndexInRangeAndTellsPlaybackWhenItMoves)
{
    struct Case {
        int count, current, deleted;
        int expectedCurrent;
        bool posted, remain;
    };
    // A post goes with the loss of the current last row, even when the index stays 0 because the
    // list is now empty. When a following stack slides into the current place, the index is
    // unchanged and nothing is posted.
    const std::vector<Case> cases{
        {3, 1, 0, 1, false, true}, // the stack after the current one moves into its place
        {3, 1, 2, 1, false, true}, {3, 2, 2, 1, true, true}, // the current last row goes: the new last row is current
        {1, 0, 0, 0, true, false}, // the only stack goes
        {2, 0, 5, 0, false, true}, // no such row: nothing happens
    };
    for (const Case& c : cases) {
        StackList stacks = stacksNamed(QStringList(c.count, "S"));
        StackListEditor editor(stacks);
        editor.setCurrentSelectedStackIndex(c.current);
        // Created after the index is set, so that only posts from the deletion are counted.
        PostRecorder posts(NotificationName::PlayStackSelectionIndexChange);
        EXPECT_EQ(editor.deleteStack(c.deleted), c.remain) << c.count << c.current << c.deleted;
        EXPECT_EQ(editor.currentSelectedStackIndex(), c.expectedCurrent) << c.count << c.current << c.deleted;
        EXPECT_EQ(posts.posts.size(), c.posted ? 1u : 0u) << c.count << c.current << c.deleted;
    }
}

TEST(StackListEditorTest, MovingKeepsTheCurrentStackCurrent)
{
    struct Case {
        int current, from, to;
        int expectedCurrent;
        bool posted;
    };
    // The target is the row the stack has after the move. Moving A to 3 in A B C D gives B C D A,
    // so a current C goes from 2 to 1.
    const std::vector<Case> cases{
        {1, 1, 3, 3, true}, // the current stack itself moves
        {1, 3, 0, 2, true}, // from below to above it
        {2, 0, 3, 1, true}, // from above to below it
        {1, 2, 3, 1, false}, // elsewhere
        {2, 2, 2, 2, true}, // dropped onto its own place
    };
    for (const Case& c : cases) {
        StackList stacks = stacksNamed({"A", "B", "C", "D"});
        // The stack is remembered by pointer, since its index is the very thing that changes.
        const StackPtr current = stacks[size_t(c.current)];
        StackListEditor editor(stacks);
        editor.setCurrentSelectedStackIndex(c.current);
        PostRecorder posts(NotificationName::PlayStackSelectionIndexChange);
        EXPECT_EQ(editor.moveStack(c.from, c.to), c.posted);
        EXPECT_EQ(editor.currentSelectedStackIndex(), c.expectedCurrent) << c.current << c.from << c.to;
        EXPECT_EQ(stacks[size_t(c.expectedCurrent)], current) << c.current << c.from << c.to;
        EXPECT_EQ(posts.posts.size(), c.posted ? 1u : 0u);
    }
}

TEST(StackListEditorTest, RowsShowTheCountAndTheTotalTime)
{
    const StackPtr three = stackNamed("A", 3);
    EXPECT_EQ(StackListEditor::countText(*three), "3 Cues");
    // Three items of 2.0 + 0.5 s make 7.5 s. A stack without items shows no time at all, not
    // "0.0s".
    EXPECT_EQ(StackListEditor::timeText(*three), "7.5s");
    const StackPtr none = stackNamed("B");
    EXPECT_EQ(StackListEditor::countText(*none), "0 Cues");
    EXPECT_EQ(StackListEditor::timeText(*none), "");
}

TEST(StackTimecodeTest, RoundsToTenthsAndShowsTheLargestUnitReached)
{
    // Rounding comes before the split into units: 59.96 becomes 60.0 and so reads "01:00.0", not
    // "60.0s". Negative times count as zero.
    const std::vector<std::pair<float, QString>> cases{{0.0f, "0.0s"}, {0.04f, "0.0s"}, {4.0f, "4.0s"}, {4.96f, "5.0s"},
        {12.34f, "12.3s"}, {59.96f, "01:00.0"}, {65.5f, "01:05.5"}, {3725.0f, "01:02:05.0"},
        {90061.2f, "1d 01:01:01.2"}, {90061.5f, "1d 01:01:01.5"}, {-3.0f, "0.0s"}, {5.97f, "6.0s"},
        {604799.9f, "6d 23:59:59.9"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(StackTimecode::fromTotalSeconds(seconds), text) << seconds;
}
} // namespace
