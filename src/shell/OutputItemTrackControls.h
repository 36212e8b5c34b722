/*
 * Adapts the mixer's track column to the interface of the track detail panel. The overrides pass
 * straight on to the one controller held here, which keeps the state.
 */
#pragma once

#include "mixer/OutputItemViewSubController.h"
#include "patch/TrackDetailControls.h"

// The track detail panel's controls: the mixer's tall column for one track.
class OutputItemTrackControls : public TrackDetailControls {
public:
    // Gives access to settings that TrackDetailControls lacks, such as those made in
    // MixerTrackDetailFactory::makeControls.
    OutputItemViewSubController& controller() { return controller_; }

    View* view() override { return controller_.view(); }
    TrackPtr representedItem() const override { return controller_.representedItem(); }
    void setTrack(const TrackPtr& track, int position, int count) override;
    int trackPos() const override { return controller_.trackPos(); }
    int trackCount() const override { return controller_.trackCount(); }
    void viewWillAppear(bool animated) override { controller_.viewWillAppear(animated); }
    void updateTrackInfo() override { controller_.updateTrackInfo(); }
    void setIsLocked(bool locked) override { controller_.setIsLocked(locked); }
    bool isLocked() const override { return controller_.isLocked(); }
    void setIsInLearnInputControlMode(bool learning) override { controller_.setIsInLearnInputControlMode(learning); }

private:
    // Held by value, so references from controller() are valid just as long as this object.
    OutputItemViewSubController controller_;
};
