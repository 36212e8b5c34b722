#pragma once

#include "screens/TrackDetailScreen.h"

// A track detail panel that is not shown and shows no track.
class NoTrackDetailScreen : public TrackDetailScreen {
public:
    bool isShowing() const override { return false; }
    QString representedItemName() const override { return {}; }
    TrackPtr representedItem() const override { return nullptr; }
    void updateTrackInfo() override {}
    void setIsLocked(bool) override {}
    void setIsInLearnInputControlMode(bool) override {}
    void loadDetailViewForTrack(const TrackPtr&, bool) override {}
    void trackDetailsViewNeedReresh() override {}
};
