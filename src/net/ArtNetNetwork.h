#pragma once

#include "net/ARTNETMasterNode.h"
#include "net/DMXInput.h"

#include <QString>

#include <functional>
#include <memory>

class OutputSenders;

// The application controller's share of Art-Net: it creates and releases the node, hands it
// to the engine's send step, keeps the list of nodes that answered the poll and owns the DMX
// input side. Main thread only.
class ArtNetNetwork {
public:
    // Every node is created with an address of the Art-Net 2.0.0.0/8 range, which it only
    // stores until its first node list tells it the console's own.
    static const QString nodeAddress;
    // Long names, filled with the application's short version.
    static const QString launchLongNameFormat;
    static const QString longNameFormat;

    ArtNetNetwork(OutputSenders& senders, QString shortVersion, DmxFrame& dmxInputData,
        std::shared_ptr<DMXChannelList>& inputChannels, DMXInputCues cues);
    ~ArtNetNetwork();
    ArtNetNetwork(const ArtNetNetwork&) = delete;
    ArtNetNetwork& operator=(const ArtNetNetwork&) = delete;

    const std::shared_ptr<ARTNETMasterNode>& artnetMasterNode() const { return node_; }
    DMXInput& input() { return input_; }
    const ArtNetNodeEntryList& artnetNodeList() const { return nodeList_; }
    void setArtnetNodeList(ArtNetNodeEntryList list) { nodeList_ = std::move(list); }
    // Handed to every node: called when its unicast target becomes unusable or usable again.
    void setUnusableTargetHandler(std::function<void()> handler);

    // With Art-Net switched on ("NodeEnabled"), a node unless there is one; else none.
    void activateArtNet(const DmxFrame& outputFrame);
    // A new node (replacing one that exists) named from the settings, sending `outputFrame`
    // first, with the input side as its delegate and the engine sending through it.
    void createNode(const QString& longNameFormat, const DmxFrame& outputFrame);
    // Stops a connected node and lets every node go; says whether it was connected.
    bool releaseNode();
    // Only a connected node goes into or out of background mode.
    void setInBackgroundMode(bool inBackground);
    // The short name from "ArtNetNodeName"; without a text there, the default is stored.
    QString nodeName() const;
    // A node takes the short name from the settings again (the default, unstored, when they
    // hold no text) and the long name of a node made after launch.
    void renameNode();

private:
    OutputSenders& senders_;
    const QString shortVersion_;
    std::shared_ptr<ARTNETMasterNode> node_;
    DMXInput input_;
    ArtNetNodeEntryList nodeList_;
    std::function<void()> unusableTargetHandler_;
};
