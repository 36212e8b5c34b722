/*
 * Creates, hands over and lets go of the Art-Net node, working from the stored settings. The
 * activation calls lead to one creation path, which drops an existing node first, then gives the
 * new one its delegate and target handler before the senders receive it. Release runs the other
 * way: the senders lose the node before it is stopped. The input side shares the pointer slot
 * itself, so it sees each replacement at once.
 */
#include "net/ArtNetNetwork.h"

#include "engine/OutputSenders.h"
#include "platform/foundation/UserDefaults.h"
#include "show/SettingsKeys.h"

const QString ArtNetNetwork::nodeAddress = QStringLiteral("2.0.0.1");
const QString ArtNetNetwork::launchLongNameFormat = QStringLiteral("Quintaro - Ostrella iPad %1");
const QString ArtNetNetwork::longNameFormat = QStringLiteral("Quintaro - Ostrella %1");

// input_ keeps a reference to node_ rather than a copy, so node_ has to stay declared before it.
ArtNetNetwork::ArtNetNetwork(OutputSenders& senders, QString shortVersion, DmxFrame& dmxInputData,
    std::shared_ptr<DMXChannelList>& inputChannels, DMXInputCues cues)
    : senders_(senders)
    , shortVersion_(std::move(shortVersion))
    , input_(node_, dmxInputData, inputChannels, std::move(cues))
{
}

ArtNetNetwork::~ArtNetNetwork()
{
    releaseNode();
}

void ArtNetNetwork::activateArtNet(const DmxFrame& outputFrame)
{
    if (!UserDefaults::standard().boolForKey(SettingsKey::NodeEnabled)) {
        releaseNode();
        return;
    }
    if (!node_)
        createNode(launchLongNameFormat, outputFrame);
}

void ArtNetNetwork::createNode(const QString& longNameFormat, const DmxFrame& outputFrame)
{
    releaseNode();
    node_ = std::make_shared<ARTNETMasterNode>(
        nodeName(), longNameFormat.arg(shortVersion_), nodeAddress, outputFrame.data());
    // The delegate is a plain pointer to a member of this object, so the destructor releases the
    // node while input_ still exists.
    node_->setDelegate(&input_);
    node_->setUnusableTargetHandler(unusableTargetHandler_);
    senders_.setArtNetNode(node_);
}

void ArtNetNetwork::setUnusableTargetHandler(std::function<void()> handler)
{
    unusableTargetHandler_ = std::move(handler);
    if (node_)
        node_->setUnusableTargetHandler(unusableTargetHandler_);
}

bool ArtNetNetwork::releaseNode()
{
    if (!node_)
        return false;
    // Read before the reset, because the return value describes a node that is gone by then.
    const bool wasConnected = node_->isConnected();
    senders_.setArtNetNode(nullptr);
    node_->stopDestroy();
    node_.reset();
    return wasConnected;
}

void ArtNetNetwork::setInBackgroundMode(bool inBackground)
{
    if (node_ && node_->isConnected())
        node_->setInBackgroundMode(inBackground);
}

QString ArtNetNetwork::nodeName() const
{
    UserDefaults& settings = UserDefaults::standard();
    if (const std::optional<QString> name = settings.stringForKey(SettingsKey::ArtNetNodeName))
        return *name;
    // Storing the default makes later readers of the key find a text, which renameNode does not
    // do.
    settings.setString(SettingsKey::ArtNetNodeName, ARTNETMasterNode::kDefaultShortName);
    return ARTNETMasterNode::kDefaultShortName;
}

void ArtNetNetwork::renameNode()
{
    if (!node_)
        return;
    node_->setShortName(UserDefaults::standard()
                            .stringForKey(SettingsKey::ArtNetNodeName)
                            .value_or(ARTNETMasterNode::kDefaultShortName));
    node_->setLongName(longNameFormat.arg(shortVersion_));
}
