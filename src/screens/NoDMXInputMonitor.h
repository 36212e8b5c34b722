#pragma once

#include "screens/DMXInputMonitor.h"

// No input monitor: no grid, and no channel detail loaded.
class NoDMXInputMonitor : public DMXInputMonitor {
public:
    void setUniverseChannels(const std::shared_ptr<DMXChannelList>&) override {}
    bool channelViewLoaded() const override { return false; }
    void setGridContent(const std::shared_ptr<DMXChannelList>&) override {}
    void updateChannelDetail() override {}
    void hideInputDetails() override {}
};
