#pragma once

#include "show/ShowTypes.h"

// What the application controller needs of the scrolling mixer of track columns.
class MixerScreen {
public:
    virtual ~MixerScreen() = default;

    // Keeps walking this very list (no copy) and rebuilds its columns from it.
    virtual void setItems(const TrackItemList& items) = 0;
    // Lays the columns out again for a list that grew at its end (by this item, or by a
    // group when the item is null); adds it to no list.
    virtual void addItem(const TrackItem& item, bool animated) = 0;
    // The same for a track just appended to a group's tracks.
    virtual void addItemForGroup(const TrackItem& item, const GroupPtr& group, bool animated) = 0;
    // Reloads the visible columns from the list; all of them when forced.
    virtual void reloadTracksFromVisibleRangeForced(bool forced) = 0;
    // Rebuilds the group name labels above the columns.
    virtual void regenerateLabels() = 0;
    // Removes the track's column; the track list is not touched.
    virtual void deleteItem(const TrackPtr& track, bool animate) = 0;
    // Redraws the track's column from the model; a track without a column changes nothing.
    virtual void updateTrackInfoForTrack(const TrackPtr& track) = 0;
    // The overlay telling the operator that the editable cue is locked.
    virtual void setShowsLockedView(bool shows) = 0;
    virtual void setShowsGetStartedView(bool shows) = 0;

    // Redraws every track column from the model.
    virtual void updateTrackInfo() = 0;
    // Edit mode of the mixer and of every track column it holds.
    virtual void setIsInEditMode(bool editing) = 0;
    // Learn mode of the mixer and of every track column.
    virtual void setIsInLearnInputControlMode(bool learning) = 0;
    // The horizontally scrolling columns: the width of their content and of the mixer, and
    // the horizontal scroll offset.
    virtual double contentWidth() const = 0;
    virtual double frameWidth() const = 0;
    virtual void setContentOffsetX(double offset) = 0;
};
