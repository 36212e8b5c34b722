/*
 * Discards each network, output and save report it receives. It keeps no copy of the node list, so
 * it does not prolong the life of the entries.
 */
#pragma once

#include "screens/StatusScreen.h"

// No status screen to show the network's state.
class NoStatusScreen : public StatusScreen {
public:
    void update() override {}
    void setIsConnected(bool) override {}
    void setIpAddress(const QString&) override {}
    void updateUI() override {}
    void setOutputNotice(const QString&) override {}
    void setSaveNotice(const QString&) override {}
    void setArtnetNodes(const std::vector<std::shared_ptr<ArtNetNodeEntry>>&) override {}
};
