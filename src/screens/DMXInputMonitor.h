#pragma once

#include "show/DMXChannelList.h"

#include <memory>

// What the DMX input side needs of the input monitor screen (its grid of 512 channels and
// the detail of one channel with its history).
class DMXInputMonitor {
public:
    virtual ~DMXInputMonitor() = default;
    virtual void setUniverseChannels(const std::shared_ptr<DMXChannelList>& channels) = 0;
    // Whether the detail of one channel is on screen.
    virtual bool channelViewLoaded() const = 0;
    // Redraws the grid with these channels' values.
    virtual void setGridContent(const std::shared_ptr<DMXChannelList>& channels) = 0;
    // The channel detail reads its channel's value again and adds a point to its history.
    virtual void updateChannelDetail() = 0;
    virtual void hideInputDetails() = 0;
};
