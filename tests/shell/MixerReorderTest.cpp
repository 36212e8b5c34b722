/*
 * Checks dragging in the mixer's edit mode, where moving a column past another reorders the show
 * and every recorded cue along with it. A drag is played by placing a column's frame and posting
 * the notification a finger would cause: start, any number of steps, finish. The mixer reacts to
 * each step by comparing the column's place with the slots, changes the show and slides the other
 * columns. The tests then read three things that must agree: the item order, the column positions
 * and the levels stored in two cues.
 */
#include "InstantAnimations.h"
#include "MixerViewTestAccess.h"
#include "PostRecorder.h"
#include "ShowFixtures.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerNotificationNames.h"
#include "mixer/MixerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "show/NotificationNames.h"
#include "widgets/QTXScrollView.h"

// Dragging mixer columns reorders the show through its content bookkeeping: every cue's
// stored values stay with their tracks.
using namespace ShowFixtures;

namespace {
constexpr int W = MixerView::kColumnWidth;
constexpr int H = 500;

class MixerReorderTest : public ControllerTest {
protected:
    InstantAnimations instantAnimations_;

    MixerReorderTest()
    {
        // Six columns result: a, b, x, y, z, c in slots 0 to 5, with the group filling slots 2 to
        // 4. The first cue stores 1, 2, 10, 11, 12, 3 in that order.
        setTracks({a, b, g, c});
        first = addRecordedCue("First");
        // Raising every level by 100 gives the second cue values that differ from the first, so a
        // swap missed in either cue shows up.
        for (const TrackPtr& track : {a, b, x, y, z, c})
            track->setPower(*track->power() + 100);
        second = addRecordedCue("Second");
        // The mixer gets the show's own items, in the order the cues were recorded in.
        mixer.setItems(show().trackItems);
        mixer.setShow(&show());
        mixer.setIsInEditMode(true);
    }

    MixerDetailView* columnOf(const TrackPtr& track) const
    {
        for (MixerDetailView* column : mixer.detailViews()) {
            if (column->representedItem() == track)
                return column;
        }
        return nullptr;
    }
    void post(Topic<QObject*> topic, const TrackPtr& track) const
    {
        // The column itself is the posted object, as the mixer has to learn which one is moving.
        NotificationCenter::defaultCenter().post(topic, columnOf(track));
    }
    // The column of the track with its left edge at `left`, as under a dragging finger.
    void dragTo(
        const TrackPtr& track, int left, Topic<QObject*> step = MixerNotificationName::MixerDetailViewIsReordering)
    {
        MixerDetailView* column = columnOf(track);
        // The frame is set before the post, because the step is judged by where the column stands
        // at that moment.
        column->setFrame(QRect(left, 0, column->width(), column->height()));
        post(step, track);
    }
    // Read from the column's frame, so it tells where the mixer put it, whatever the item order
    // says.
    int left(const TrackPtr& track) const { return columnOf(track)->x(); }

    TrackPtr a = dimmer(1), b = dimmer(2), x = dimmer(10), y = dimmer(11), z = dimmer(12), c = dimmer(3);
    GroupPtr g = group({x, y, z});
    CuePtr first, second;
    MixerView mixer{QRect(0, 0, 1024, H)};
    const MixerViewTestAccess access{mixer};
};

TEST_F(MixerReorderTest, ATrackPassesAGroupToTheRightOnlyAtItsLastColumn)
{
    post(MixerNotificationName::MixerDetailViewStartReordering, a);
    EXPECT_TRUE(access.isDragging());
    // Slot 1 belongs to b, so the two change places. The group still fills slots 2 to 4.
    dragTo(a, 1 * W);
    EXPECT_EQ(show().trackItems, (TrackItemList{b, a, g, c}));
    for (int slot : {2, 3}) {
        dragTo(a, slot * W);
        EXPECT_EQ(show().trackItems, (TrackItemList{b, a, g, c})) << "slot " << slot << " lies inside the group";
    }
    // Slot 4 is the group's last column. The extra 20 pixels, less than a whole slot, do not
    // change which slot is meant.
    dragTo(a, 4 * W + 20);
    EXPECT_EQ(show().trackItems, (TrackItemList{b, g, a, c}));
    EXPECT_EQ(left(x), 1 * W) << "the group's columns slid left";
    EXPECT_EQ(left(z), 3 * W);
    // The values have moved with their tracks: b's 2 leads, the group's three follow, and a's 1
    // now stands fifth.
    EXPECT_EQ(levels(first), (std::vector<float>{2, 10, 11, 12, 1, 3}));
    EXPECT_EQ(levels(second), (std::vector<float>{102, 110, 111, 112, 101, 103}));

    // Created after the drag steps, so they count only what finishing posts: one of each.
    PostRecorder dirty(NotificationName::MarkCueDataDirty);
    PostRecorder output(NotificationName::OutputDataDidChange);
    post(MixerNotificationName::MixerDetailViewFinishedReordering, a);
    EXPECT_FALSE(access.isDragging());
    // Finishing snaps the column from 4 * W + 20 back onto the slot's edge.
    EXPECT_EQ(columnOf(a)->frame(), QRect(4 * W, 0, W, H));
    EXPECT_EQ(columnOf(a)->deleteButton()->alpha(), 1.0);
    EXPECT_EQ(dirty.posts.size(), 1u);
    EXPECT_EQ(output.posts.size(), 1u);
}

TEST_F(MixerReorderTest, ATrackPassesAGroupToTheLeftAtAnyOfItsColumnsAndClampsPastTheEnds)
{
    // Slot 4 is z, the first of the group's columns that c meets from the right, and it is enough
    // to take c past the whole group.
    dragTo(c, 4 * W);
    EXPECT_EQ(show().trackItems, (TrackItemList{a, b, c, g}));
    EXPECT_EQ(left(x), 3 * W) << "the group's columns slid right";
    EXPECT_EQ(levels(first), (std::vector<float>{1, 2, 3, 10, 11, 12}));

    // A negative position counts as slot 0.
    dragTo(c, -3 * W);
    EXPECT_EQ(show().trackItems, (TrackItemList{c, a, b, g}));
    dragTo(c, 40 * W);
    EXPECT_EQ(show().trackItems, (TrackItemList{a, b, g, c})) << "past the last slot counts as the last slot";
    EXPECT_EQ(levels(second), (std::vector<float>{101, 102, 110, 111, 112, 103}));

    dragTo(y, 0);
    EXPECT_EQ(show().trackItems, (TrackItemList{a, b, g, c})) << "a grouped column moves only with its group";
}

TEST_F(MixerReorderTest, InTheViewOfAGroupATrackMovesInsideIt)
{
    const TrackPtr w = dimmer(13);
    g->tracks()->push_back(w);
    // The cues were recorded without w. This call makes room for it in their stored values, so
    // that the indexes checked below count it.
    show().contentSync().addAndShiftMixerContentRight(w);
    mixer.setCurrentGroup(g);
    // Inside the group, slots count from its first track, so 9 is cut back to the last one, 3.
    dragTo(x, 9 * W);
    EXPECT_EQ(*g->tracks(), (TrackList{y, z, w, x}));
    EXPECT_EQ(left(y), 0) << "the other columns slid left";
    EXPECT_EQ(left(w), 2 * W);
    // The show's first two values belong to a and b, so the group starts at index 2: y's 11 now
    // leads it and x's 10 closes it at index 5.
    EXPECT_EQ(levels(first)[2], 11);
    EXPECT_EQ(levels(first)[5], 10);

    post(MixerNotificationName::MixerDetailViewFinishedReordering, x);
    EXPECT_EQ(left(x), 3 * W);
    EXPECT_FALSE(access.isDragging());
}

TEST_F(MixerReorderTest, AGroupDragsAsOneSlot)
{
    // The group is taken up by y, in slot 3, and the others close up round that slot: a goes from
    // 0 to 1 and c from 5 to 4.
    post(MixerNotificationName::LaunchDraggingForGroup, y);
    EXPECT_EQ(access.draggedGroup(), g);
    EXPECT_EQ(access.draggedGroupIndex(), 1);
    EXPECT_EQ(left(a), 1 * W) << "the items before the group moved right by one slot";
    EXPECT_EQ(left(c), 4 * W) << "the items after it moved left by one slot";
    // The group's columns are stacked in one place, and z is made invisible there.
    EXPECT_EQ(columnOf(x)->frame(), columnOf(y)->frame());
    EXPECT_EQ(columnOf(z)->alpha(), 0.0);
    EXPECT_EQ(access.contentView()->contentSize().width(), 1024 - W);
    EXPECT_EQ(access.trackCountUpToIndex(2), 3);
    EXPECT_EQ(access.itemIndexForMixerIndex(3), 3);

    dragTo(y, 6 * W, MixerNotificationName::MixerDetailViewIsGroupReordering);
    EXPECT_EQ(show().trackItems, (TrackItemList{a, b, g, c})) << "past the last item nothing moves";
    // With the strip closed up, slot 1 is where a stands, so the group passes both b and a and
    // comes first.
    dragTo(y, 1 * W, MixerNotificationName::MixerDetailViewIsGroupReordering);
    EXPECT_EQ(show().trackItems, (TrackItemList{g, a, b, c}));
    EXPECT_EQ(levels(first), (std::vector<float>{10, 11, 12, 1, 2, 3}));
    EXPECT_EQ(levels(second), (std::vector<float>{110, 111, 112, 101, 102, 103}));

    post(MixerNotificationName::FinishDraggingForGroup, y);
    EXPECT_EQ(access.draggedGroup(), nullptr);
    EXPECT_FALSE(access.isDragging());
    EXPECT_TRUE(access.contentView()->isScrollEnabled());
    // The group opens out to three slots again, so a starts at slot 3 and c, behind b, at slot 5.
    for (const auto& [track, slot] : {std::pair{x, 0}, {y, 1}, {z, 2}, {a, 3}, {c, 5}})
        EXPECT_EQ(left(track), slot * W);
    EXPECT_EQ(columnOf(x)->alpha(), 1.0);
    EXPECT_FALSE(columnOf(x)->isDragged());
}
} // namespace
