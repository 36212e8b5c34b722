/*
 * Takes in track lists, edits and modes without storing them, and reports zero for both widths.
 * Nothing is held between calls, so their order does not matter here.
 */
#pragma once

#include "screens/MixerScreen.h"

// A mixer that shows nothing: no columns, no width and no scrolling.
class NoMixerScreen : public MixerScreen {
public:
    // Keeps no reference to the list, so this mixer puts no demand on how long the list lives.
    void setItems(const TrackItemList&) override {}
    void addItem(const TrackItem&, bool) override {}
    void addItemForGroup(const TrackItem&, const GroupPtr&, bool) override {}
    void reloadTracksFromVisibleRangeForced(bool) override {}
    void regenerateLabels() override {}
    void deleteItem(const TrackPtr&, bool) override {}
    void updateTrackInfoForTrack(const TrackPtr&) override {}
    void setShowsLockedView(bool) override {}
    void setShowsGetStartedView(bool) override {}
    void updateTrackInfo() override {}
    void setIsInEditMode(bool) override {}
    void setIsInLearnInputControlMode(bool) override {}
    double contentWidth() const override { return 0; }
    double frameWidth() const override { return 0; }
    void setContentOffsetX(double) override {}
};
