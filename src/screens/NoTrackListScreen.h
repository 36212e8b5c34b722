#pragma once

#include "screens/TrackListScreen.h"

// No list of tracks and groups: no group opens in the mixer.
class NoTrackListScreen : public TrackListScreen {
public:
    void openGroup(const GroupPtr&) override {}
    bool showsGroupInMixer() const override { return false; }
    void finishEditListView() override {}
    void leaveGroupAtOnce() override {}
};
