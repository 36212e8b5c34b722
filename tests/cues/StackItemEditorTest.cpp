/*
 * Checks how cutting, deleting, pasting and reordering a stack's items affect the selected index,
 * the clipboard and the notifications sent. Each test gives an editor a small stack, makes its
 * edit and compares the outcome with what the recorders caught. A selection post is expected when
 * the edit takes away the selected item and another takes its place in the stack being played, not
 * whenever the index changes. The items post is expected once for each cut, delete or move.
 */
#include "cues/StackItemEditor.h"

#include "PostRecorder.h"
#include "show/NotificationNames.h"

#include <gtest/gtest.h>

namespace {
using ItemPtr = std::shared_ptr<QTXOstrellaCueStackItem>;

// Each item gets its own cue and its row number as duration, so the item built at row 1 can be
// recognised by 1.0 wherever it is copied.
std::shared_ptr<QTXOstrellaCueStack> stackOf(int count)
{
    auto stack = std::make_shared<QTXOstrellaCueStack>();
    for (int i = 0; i < count; ++i) {
        auto item = std::make_shared<QTXOstrellaCueStackItem>(std::make_shared<QTXOstrellaCue>());
        item->setCuePlaybackDuration(float(i));
        stack->cues()->push_back(item);
    }
    return stack;
}

// Records from construction on, so it is created after the setup whose posts should not count and
// just before the edit under test.
struct Posts {
    PostRecorder selection{NotificationName::CueStackPlaybackSelectionIndexChange};
    PostRecorder items{NotificationName::UpdateMultiStackImageCache};
    PostRecorder stop{NotificationName::StopCueStackPlayback};
};

TEST(StackItemEditorTest, CuttingKeepsTheSelectedItemOrMovesToItsNeighbour)
{
    struct Case {
        int count, selected, cut;
        bool current;
        int expectedSelected;
        bool posted;
    };
    // Index and post are separate outcomes. Cutting row 0 of three leaves the index at 0 but
    // posts, because another item now sits there; cutting row 1 of five with row 3 selected moves
    // the index to 2 without a post, because the item is the same.
    const std::vector<Case> cases{
        {3, 0, 0, true, 0, true}, // the following item is selected
        {5, 3, 3, true, 2, true}, // the previous item is selected
        {5, 3, 1, true, 2, false}, // an earlier item goes: the same item stays selected
        {5, 1, 3, true, 1, false}, // a later item goes
        {1, 0, 0, true, 0, false}, // the only item goes
        {5, 3, 3, false, 3, false}, // a stack that is only viewed keeps its index
    };
    for (const Case& c : cases) {
        StackItemEditor editor;
        editor.setPlaybackStack(stackOf(c.count));
        editor.setSelectedCueIndex(c.selected);
        editor.setIsCurrentPlayingStack(c.current);
        const ItemPtr cut = editor.itemAt(c.cut);
        // Null when the selected item is the one being cut, as there is then no item the selection
        // should follow.
        const ItemPtr kept = c.cut != c.selected ? editor.itemAt(c.selected) : nullptr;
        Posts posts;
        editor.cutItem(cut);
        const std::string name
            = std::to_string(c.count) + "/" + std::to_string(c.selected) + "/" + std::to_string(c.cut);
        EXPECT_EQ(editor.itemCount(), c.count - 1) << name;
        EXPECT_EQ(editor.rowOf(cut), -1) << name;
        // The clipboard holds the cut item itself, not a copy of it.
        EXPECT_EQ(editor.copiedStackItem(), cut) << name;
        EXPECT_EQ(editor.selectedCueIndex(), c.expectedSelected) << name;
        if (kept && c.current) {
            EXPECT_EQ(editor.itemAt(editor.selectedCueIndex()), kept) << name;
        }
        EXPECT_EQ(posts.selection.posts.size(), c.posted ? 1u : 0u) << name;
        EXPECT_EQ(posts.items.posts.size(), 1u) << name;
    }
}

TEST(StackItemEditorTest, DeletingPullsTheSelectionBackIntoRange)
{
    struct Case {
        int count, selected, deleted;
        int expectedSelected;
        bool posted, editing;
    };
    // Unlike a cut in the playing stack, a delete above the selection does not shift the index:
    // with row 2 of four selected, deleting row 0 leaves 2, which now names the former row 3. The
    // index moves only when it would fall past the end, as from 2 to 1 once two rows remain.
    const std::vector<Case> cases{
        {4, 2, 0, 2, false, true}, // before the selected row: the index stays
        {3, 2, 2, 1, true, true}, // the selected last row: the new last row
        {1, 0, 0, 0, false, false}, // the only row: edit mode ends
    };
    for (const Case& c : cases) {
        StackItemEditor editor;
        editor.setPlaybackStack(stackOf(c.count));
        editor.setSelectedCueIndex(c.selected);
        editor.beginEditing();
        Posts posts;
        editor.deleteItem(c.deleted);
        EXPECT_EQ(editor.selectedCueIndex(), c.expectedSelected) << c.count << c.deleted;
        EXPECT_EQ(posts.selection.posts.size(), c.posted ? 1u : 0u) << c.count << c.deleted;
        EXPECT_EQ(posts.items.posts.size(), 1u);
        EXPECT_EQ(editor.isEditing(), c.editing);
    }
}

TEST(StackItemEditorTest, PastedItemsShareTheCueButNotTheTimes)
{
    StackItemEditor editor;
    editor.setPlaybackStack(stackOf(2));
    const ItemPtr copied = editor.itemAt(1);
    editor.copyItem(copied);
    ASSERT_TRUE(editor.pasteItem());
    ASSERT_TRUE(editor.pasteItem());
    ASSERT_EQ(editor.itemCount(), 4);
    // Both pastes land after the two original rows, each as a new item that points to the same cue
    // and starts with the copied duration of 1.0.
    for (int row : {2, 3}) {
        EXPECT_NE(editor.itemAt(row), copied);
        EXPECT_EQ(editor.itemAt(row)->cue(), copied->cue());
        EXPECT_EQ(editor.itemAt(row)->cuePlaybackDuration(), 1.0f);
    }
    // Changing one paste must leave the other at 1.0, which fails if both rows hold the same item.
    editor.itemAt(2)->setCuePlaybackDuration(7.0f);
    EXPECT_EQ(editor.itemAt(3)->cuePlaybackDuration(), 1.0f);

    editor.resetPosition(); // no stack shown: nothing to paste into
    EXPECT_FALSE(editor.canPaste());
    EXPECT_FALSE(editor.pasteItem());
}

TEST(StackItemEditorTest, AnEmptyStackOffersPasteOnlyOnceSomethingWasCopied)
{
    StackItemEditor editor;
    editor.setPlaybackStack(stackOf(0));
    EXPECT_FALSE(editor.canPaste());
    // The item comes from another stack, so the clipboard alone decides the answer while the shown
    // stack stays empty.
    editor.copyItem(stackOf(1)->cues()->front());
    EXPECT_TRUE(editor.canPaste());
    Posts posts;
    editor.beginEditing(); // nothing plays from an empty stack
    EXPECT_TRUE(posts.stop.posts.empty());
}

TEST(StackItemEditorTest, EditModeStopsPlaybackAndReorderingKeepsTheSelectedIndex)
{
    StackItemEditor editor;
    editor.setPlaybackStack(stackOf(3));
    editor.setSelectedCueIndex(1);
    Posts posts;
    editor.beginEditing();
    EXPECT_EQ(posts.stop.posts.size(), 1u);
    const ItemPtr first = editor.itemAt(0);
    // Moving row 0 to row 2 shifts the others up, so index 1 now names the item that was at row 2.
    // The index is kept, not the item, and no selection post goes out.
    editor.moveItem(0, 2);
    EXPECT_EQ(editor.itemAt(2), first);
    EXPECT_EQ(editor.selectedCueIndex(), 1);
    EXPECT_TRUE(posts.selection.posts.empty());
    EXPECT_EQ(posts.items.posts.size(), 1u);
}
} // namespace
