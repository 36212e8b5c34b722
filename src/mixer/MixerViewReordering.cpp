// The mixer's side of a column drag: the slot arithmetic, the list moves while the finger
// moves, and the drop.
#include "mixer/MixerDetailView.h"
#include "mixer/MixerNotificationNames.h"
#include "mixer/MixerView.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Button.h"
#include "show/NotificationNames.h"
#include "show/ShowData.h"
#include "show/TrackTree.h"
#include "widgets/QTXScrollView.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {
constexpr int W = MixerView::kColumnWidth;
constexpr double kStepSeconds = 0.25;
constexpr double kDropSeconds = 0.15;

int positionIn(const TrackList& tracks, const TrackPtr& track)
{
    return int(std::find(tracks.begin(), tracks.end(), track) - tracks.begin());
}
} // namespace

void MixerView::observeDrags()
{
    auto& center = NotificationCenter::defaultCenter();
    // The observer outlives this call, so the handler pointer is captured by value. The filter
    // lets the handlers use the column and its track without null tests.
    const auto observe = [&](Topic<QObject*> topic, void (MixerView::*handler)(MixerDetailView*)) {
        center.addObserver(
            topic, nullptr,
            [this, handler](QObject* object) {
                if (MixerDetailView* column = draggedColumn(object))
                    (this->*handler)(column);
            },
            this);
    };
    observe(MixerNotificationName::MixerDetailViewStartReordering, &MixerView::mixerDetailViewStartReordering);
    observe(MixerNotificationName::MixerDetailViewIsReordering, &MixerView::mixerDetailViewIsReordering);
    observe(MixerNotificationName::MixerDetailViewFinishedReordering, &MixerView::mixerDetailViewFinishedReordering);
    observe(MixerNotificationName::LaunchDraggingForGroup, &MixerView::launchDraggingForGroup);
    observe(MixerNotificationName::MixerDetailViewIsGroupReordering, &MixerView::mixerDetailViewIsGroupReordering);
    observe(MixerNotificationName::FinishDraggingForGroup, &MixerView::finishDraggingForGroup);
}

// Only this mixer's own live columns with a track are answered.
MixerDetailView* MixerView::draggedColumn(QObject* object) const
{
    auto* column = qobject_cast<MixerDetailView*>(object);
    const bool live = column && std::find(detailViews_.begin(), detailViews_.end(), column) != detailViews_.end();
    return live && column->representedItem() ? column : nullptr;
}

// ---- Slot arithmetic -----------------------------------------------------------------------

int MixerView::slotOf(const MixerDetailView* column) const
{
    // Rounds to the nearest column: x = 180 (1.41) is slot 1, x = 200 (1.56) is slot 2. Left of
    // the edge the slot is negative, so the track steps clamp it.
    return int(std::nearbyint(double(column->x()) / W));
}

// A track takes one slot, a group one per member, an empty group none. The group being dragged is
// folded into one column, so it weighs one until the drop clears draggedGroup_.
int MixerView::slotWeight(const TrackItem& item) const
{
    const auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(item);
    if (!group || group == draggedGroup_)
        return 1;
    return int(TrackTree::tracksOf(group).size());
}

// Adds up weights through the item that covers the slot. For a track, a group of three and a
// track, slots 1 to 3 give 1 + 3 = 4, so the result equals slot + 1 just at an item's last slot.
// Past the end the slot comes back unchanged.
int MixerView::trackCountUpToIndex(int slot) const
{
    int count = 0;
    for (const TrackItem& item : items_ ? *items_ : TrackItemList{}) {
        count += slotWeight(item);
        if (count >= slot + 1)
            return count;
    }
    return slot;
}

// The same walk, giving the item's index: in that list slots 1 to 3 give 1 and slot 4 gives 2.
// Past the end the slot itself comes back, so it needs a range check before indexing.
int MixerView::itemIndexForMixerIndex(int slot) const
{
    int count = 0;
    const int size = items_ ? int(items_->size()) : 0;
    for (int index = 0; index < size; ++index) {
        count += slotWeight((*items_)[index]);
        if (count >= slot + 1)
            return index;
    }
    return slot;
}

int MixerView::itemIndexOfTrack(const TrackPtr& track) const
{
    return itemIndexForMixerIndex(indexOfTrackObject(track));
}

// Shifts columns from where they stand instead of placing them by index, because during a group
// drag the folded layout does not put columns at index * W.
void MixerView::slideColumns(const std::function<bool(MixerDetailView*)>& slides, int dx)
{
    Animation animation(kStepSeconds);
    for (MixerDetailView* column : detailViews_) {
        if (slides(column))
            animation.frame(column, column->frame().translated(dx, 0));
    }
    animation.commit();
}

// ---- Track drags ---------------------------------------------------------------------------

void MixerView::mixerDetailViewStartReordering(MixerDetailView*)
{
    Animation fade(kDropSeconds);
    for (MixerDetailView* column : detailViews_)
        fade.alpha(column->deleteButton(), 0.0);
    fade.commit();
    isDragging_ = true;
}

void MixerView::mixerDetailViewIsReordering(MixerDetailView* column)
{
    const TrackPtr track = column->representedItem();
    if (currentGroup_)
        trackStepInGroup(track, slotOf(column));
    else
        trackStepInList(track, slotOf(column));
}

void MixerView::trackStepInGroup(const TrackPtr& track, int slot)
{
    const TrackList tracks = TrackTree::tracksOf(currentGroup_);
    const int count = int(tracks.size());
    // Past either end of the group the drag stays at the first or the last position.
    const int to = std::clamp(slot, 0, std::max(count - 1, 0));
    const int from = positionIn(tracks, track);
    // moveRow stands last so that the show changes only after the other tests pass; from == count
    // means the track is not in the group.
    if (to == from || from == count || !show_ || !show_->contentSync().moveRow(from, to, currentGroup_))
        return;
    const TrackList moved = TrackTree::tracksOf(currentGroup_);
    // Positions in the order after the move: going from 1 to 3, the displaced tracks now hold 1
    // and 2 and slide left; from 3 to 1, they hold 2 and 3 and slide right.
    const int low = to > from ? from : to + 1;
    const int high = to > from ? to - 1 : from;
    slideColumns(
        [&](MixerDetailView* other) {
            const int position = positionIn(moved, other->representedItem());
            return other->representedItem() != track && position >= low && position <= high;
        },
        to > from ? -W : W);
}

bool MixerView::moveItem(int from, int to, int slot)
{
    // The callers have already checked that the list exists and that `to` lies inside it.
    const TrackItem target = (*items_)[to];
    const bool rightAllowed
        = !std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(target) || trackCountUpToIndex(slot) == slot + 1;
    // A move right past a group waits for the group's last slot. With a track before a group of
    // three, slots 1 and 2 are refused and slot 3 passes, since 4 == 3 + 1. Moves to the left skip
    // this test.
    if (to > from && !rightAllowed)
        return false;
    return show_ && show_->contentSync().moveRow(from, to, nullptr);
}

void MixerView::trackStepInList(const TrackPtr& track, int slot)
{
    // Leaving on an empty mixer also keeps the clamp below valid, as its upper bound would be -1.
    const int total = completeTotalNumberOfTracks();
    if (total == 0)
        return;
    // A drag past the last slot counts as the last slot.
    slot = std::clamp(slot, 0, total - 1);
    const int to = itemIndexForMixerIndex(slot);
    const int from = itemIndexOfTrack(track);
    if (to == from || !items_ || to >= int(items_->size()))
        return;
    // A grouped track does not move alone in the full list; the group drag handlers move its group
    // as a whole.
    if (groupForTrack(track)) {
        Log::info("dragging");
        return;
    }
    if (!moveItem(from, to, slot))
        return;
    // Item indexes after the move, so a group's columns share one index. When a track passes a
    // group of three from 0 to 1, those three columns have index 0 and slide left together by one
    // column.
    const int low = to > from ? from : to + 1;
    const int high = to > from ? to - 1 : from;
    slideColumns(
        [&](MixerDetailView* other) {
            const int index = itemIndexOfTrack(other->representedItem());
            return other->representedItem() != track && index >= low && index <= high;
        },
        to > from ? -W : W);
    watchAndAdjustLabels();
}

void MixerView::mixerDetailViewFinishedReordering(MixerDetailView* column)
{
    const TrackPtr track = column->representedItem();
    // The landing place comes from the list, not from the finger: index 2 lands at x = 256
    // wherever the column was released.
    const int position
        = currentGroup_ ? positionIn(TrackTree::tracksOf(currentGroup_), track) : indexOfTrackObject(track);
    // The mixer may be destroyed before the animation ends, so the completion holds a guarded
    // pointer.
    QPointer<MixerView> self(this);
    Animation drop(kDropSeconds);
    drop.alpha(column->deleteButton(), 1.0).alpha(column, 1.0).frame(column, QRect(position * W, 0, W, height()));
    for (MixerDetailView* other : detailViews_)
        drop.alpha(other->deleteButton(), 1.0);
    isDragging_ = false;
    drop.commit([self] {
        if (self)
            self->reloadAfterReorder();
    });
    // Posted without waiting for the landing, and also when the column falls back to its old
    // place.
    postDropChanges();
}

// ---- Group drags ---------------------------------------------------------------------------

void MixerView::launchDraggingForGroup(MixerDetailView* column)
{
    const TrackPtr track = column->representedItem();
    const GroupPtr group = groupForTrack(track);
    // A refused launch leaves draggedGroup_ unset, which makes the later group handlers return
    // early.
    if (!group || currentGroup_)
        return;
    const TrackList members = TrackTree::tracksOf(group);
    const int k = positionIn(members, track);
    const int c = int(members.size());
    const int first = indexOfTrackObject(members.front());
    draggedGroup_ = group;
    draggedGroupIndex_ = k;
    isDragging_ = true;
    contentView_->setScrollEnabled(false);

    // The group folds onto the held column, which stays put: columns before the group move right
    // by k, those after it left by c - k - 1. Holding the second of four (k = 1, c = 4), that is
    // 128 and 256 points.
    Animation collapse(kStepSeconds);
    for (MixerDetailView* other : detailViews_) {
        collapse.alpha(other->deleteButton(), 0.0);
        if (other == column)
            continue;
        if (std::find(members.begin(), members.end(), other->representedItem()) != members.end()) {
            other->setIsDragged(true);
            collapse.alpha(other, 0.0).frame(other, column->frame());
            continue;
        }
        const int index = indexOfTrackObject(other->representedItem());
        if (index > first + c - 1)
            collapse.frame(other, other->frame().translated(-(c - k - 1) * W, 0));
        else if (index < first)
            collapse.frame(other, other->frame().translated(k * W, 0));
    }
    collapse.commit();
    // The width shrinks by the right-hand part alone, as the k columns freed on the left stay
    // blank until the drop.
    contentView_->setContentSize(QSize(contentView_->contentSize().width() - (c - k - 1) * W, height()));
    Log::info("%i %i", indexOfTrackObject(track), first);
}

void MixerView::mixerDetailViewIsGroupReordering(MixerDetailView* column)
{
    const GroupPtr group = draggedGroup_;
    if (!group || !items_)
        return;
    const int c = int(TrackTree::tracksOf(group).size());
    // Takes off the k blank columns at the left: with k = 1, x = 384 means slot 2.
    const int slot = int(std::nearbyint(double(column->x() - draggedGroupIndex_ * W) / W));
    // Going through the covering item's last slot finds the same item, while a slot just past the
    // end falls back to the last item.
    const int to = itemIndexForMixerIndex(trackCountUpToIndex(slot) - 1);
    const int from
        = int(std::find(items_->begin(), items_->end(), std::static_pointer_cast<Archivable>(group)) - items_->begin());
    if (to == from || to < 0 || to >= int(items_->size()) || from == int(items_->size()))
        return;
    if (!moveItem(from, to, slot))
        return;
    const TrackList members = TrackTree::tracksOf(group);
    const auto inGroup = [&](MixerDetailView* other) {
        return std::find(members.begin(), members.end(), other->representedItem()) != members.end();
    };
    if (to > from) {
        slideColumns(
            [&](MixerDetailView* other) {
                const int index = itemIndexOfTrack(other->representedItem());
                return !inGroup(other) && index >= from && index <= to - 1;
            },
            -W);
    } else {
        slideColumns(
            [&](MixerDetailView* other) {
                // indexOfTrackObject counts the group's c members, but the folded group weighs
                // one, so c - 1 comes off. After a group of three moves from 1 to 0, the track
                // behind it has index 3, and 3 - 3 + 1 = 1 is within the range 1 to 1.
                const int index = itemIndexForMixerIndex(indexOfTrackObject(other->representedItem()) - c + 1);
                const bool slides = !inGroup(other) && index >= to + 1 && index <= from;
                if (slides)
                    Log::info("items index %i, currentindex %i, dvIndex %i", to, from, index);
                return slides;
            },
            W);
    }
    watchAndAdjustLabels();
}

void MixerView::finishDraggingForGroup(MixerDetailView* column)
{
    const GroupPtr group = draggedGroup_;
    if (!group)
        return;
    const TrackList members = TrackTree::tracksOf(group);
    const int k = draggedGroupIndex_;
    const int c = int(members.size());
    const int first = indexOfTrackObject(members.front());
    const auto inGroup = [&](MixerDetailView* other) {
        return std::find(members.begin(), members.end(), other->representedItem()) != members.end();
    };
    // The hidden members are put under the held column without animation, so that they spread out
    // from where it was let go.
    for (MixerDetailView* other : detailViews_) {
        if (other != column && inGroup(other))
            other->setFrame(column->frame());
    }
    QPointer<MixerView> self(this);
    Animation fanOut(kStepSeconds);
    fanOut.alpha(column, 1.0).alpha(column->deleteButton(), 1.0);
    for (MixerDetailView* other : detailViews_) {
        fanOut.alpha(other->deleteButton(), 1.0);
        const int index = indexOfTrackObject(other->representedItem());
        if (other == column) {
            fanOut.frame(column, QRect(index * W, 0, W, height()));
        } else if (inGroup(other)) {
            other->setIsDragged(false);
            fanOut.alpha(other, 1.0).frame(other, QRect(index * W, 0, W, height()));
        } else if (index > first + c - 1) {
            // Opens the gap again, with sides judged by the new order. With three members and k =
            // 1, a track the group passed on its way left has moved 128 points three times: at
            // launch, at the step and here.
            fanOut.frame(other, other->frame().translated((c - k - 1) * W, 0));
        } else if (index < first) {
            fanOut.frame(other, other->frame().translated(-k * W, 0));
        }
    }
    contentView_->setContentSize(QSize(totalNumberOfTracks() * W, height()));
    contentView_->setScrollEnabled(true);
    // Cleared before the reload, so that slot weights count the group's full size again.
    draggedGroup_ = nullptr;
    isDragging_ = false;
    fanOut.commit([self] {
        if (self)
            self->reloadAfterReorder();
    });
    postDropChanges();
}

void MixerView::reloadAfterReorder()
{
    // Both kinds of drop wait for their animation before this, since a forced reload rebuilds the
    // columns being moved.
    reloadTracksFromVisibleRangeForced(true);
    regenerateLabels();
}

void MixerView::postDropChanges()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::MarkCueDataDirty);
    center.post(NotificationName::OutputDataDidChange);
}
