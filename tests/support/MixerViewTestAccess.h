/*
 * Wraps a mixer and forwards each call to its fields and methods, keeping no state of its own.
 * What a test reads is therefore the mixer's state at that moment, and the mixer must outlive the
 * wrapper.
 */
#pragma once

#include "mixer/MixerView.h"

// The mixer as its tests see it: its scroll view, pool and labels, the lock, and the state of
// a drag with its slot arithmetic.
class MixerViewTestAccess {
public:
    explicit MixerViewTestAccess(MixerView& mixer)
        : mixer_(mixer)
    {
    }

    const TrackItemList* items() const { return mixer_.items_; }
    QTXScrollView* contentView() const { return mixer_.contentView_; }
    // A reference to the mixer's own field, which changes with it: copy the pointer to compare the
    // group before and after an action.
    const GroupPtr& currentGroup() const { return mixer_.currentGroup_; }
    int currentIndex() const { return mixer_.currentIndex_; }
    int numberOfVisibleTracks() const { return mixer_.numberOfVisibleTracks_; }
    int completeTotalNumberOfTracks() const { return mixer_.completeTotalNumberOfTracks(); }
    const std::vector<MixerDetailView*>& unusedDetailViews() const { return mixer_.unusedDetailViews_; }
    const std::vector<MixerLabel*>& groupLabels() const { return mixer_.groupLabels_; }
    bool isDeleting() const { return mixer_.isDeleting_; }

    // The overlays.
    Label* noTracksLabel() const { return mixer_.noTracksLabel_; }
    ImageView* startNoteView() const { return mixer_.startNoteView_; }
    bool showsGetStartedView() const { return mixer_.showsGetStartedView_; }
    Button* lockView() const { return mixer_.lock_.button(); }
    // Goes through the lock's own offer, so a test takes the same path to unlocking as a caller of
    // offerToUnlock().
    void unlockSelectedCue() const { mixer_.lock_.offerToUnlock(); }

    // Dragging.
    bool isDragging() const { return mixer_.isDragging_; }
    const GroupPtr& draggedGroup() const { return mixer_.draggedGroup_; }
    int draggedGroupIndex() const { return mixer_.draggedGroupIndex_; }
    // The mixer's own arithmetic, so tests check the calculation itself and not a copy of it.
    int trackCountUpToIndex(int slot) const { return mixer_.trackCountUpToIndex(slot); }
    int itemIndexForMixerIndex(int slot) const { return mixer_.itemIndexForMixerIndex(slot); }

private:
    MixerView& mixer_;
};
