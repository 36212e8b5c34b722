#pragma once

#include <QString>

#include <memory>
#include <vector>

class ArtNetNodeEntry;

// What the network status needs of the status screen.
class StatusScreen {
public:
    virtual ~StatusScreen() = default;

    // Refreshes the screen from the settings when it is the visible one.
    virtual void update() = 0;
    // Stores whether there is a network and rebuilds the warning header when visible.
    virtual void setIsConnected(bool connected) = 0;
    // The console's own address as shown; empty when there is none.
    virtual void setIpAddress(const QString& address) = 0;
    // Redraws from the stored values.
    virtual void updateUI() = 0;
    // A line on what the output does against the settings (no Art-Net, for an unusable unicast
    // target, named); empty when it does what they say.
    virtual void setOutputNotice(const QString& notice) = 0;
    // A line saying the show is not saved (the autosave fails); empty while it is saved.
    virtual void setSaveNotice(const QString& notice) = 0;
    // The nodes that answered the last Art-Net poll.
    virtual void setArtnetNodes(const std::vector<std::shared_ptr<ArtNetNodeEntry>>& nodes) = 0;
};
