/*
 * Moves the node's input buffer into the controller's frame, the channel objects and the monitor,
 * and records that same buffer into cues. Showing needs a connected node, while recording is
 * content with one that merely exists. A repeating timer refreshes the monitor's details
 * separately from the arrival of data.
 */
#include "net/DMXInput.h"

#include "platform/foundation/Notification.h"
#include "platform/foundation/Timer.h"
#include "screens/DMXInputMonitor.h"
#include "show/QTXOstrellaCue.h"

namespace {
const QString kRecordedCueKey = QStringLiteral("item");
}

DMXInput::DMXInput(const std::shared_ptr<ARTNETMasterNode>& node, DmxFrame& dmxInputData,
    std::shared_ptr<DMXChannelList>& inputChannels, DMXInputCues cues)
    : node_(node)
    , dmxInputData_(dmxInputData)
    , inputChannels_(inputChannels)
    , cues_(std::move(cues))
{
}

DMXInput::~DMXInput()
{
    // The timer's callback captures this object, so it must not outlive it.
    stopInputTimer();
}

ARTNETMasterNode* DMXInput::connectedNode() const
{
    return node_ && node_->isConnected() ? node_.get() : nullptr;
}

void DMXInput::displayInputInfo()
{
    const ARTNETMasterNode* node = connectedNode();
    if (!node)
        return;
    dmxInputData_ = node->buffer(ARTNETMasterNode::kInputBufferIndex);
    // The shorter of channel list and frame sets the end, and a missing list or an empty entry is
    // passed over.
    for (size_t i = 0; inputChannels_ && i < inputChannels_->size() && i < dmxInputData_.size(); ++i) {
        if (const std::shared_ptr<KVDMXChannel> channel = (*inputChannels_)[i])
            channel->setValue(dmxInputData_[i]);
    }
    if (!monitor_)
        return;
    monitor_->setUniverseChannels(inputChannels_);
    // The grid gets its content only while the channel view is not loaded yet; afterwards
    // updateInputData refreshes the details.
    if (!monitor_->channelViewLoaded())
        monitor_->setGridContent(inputChannels_);
}

void DMXInput::inputDataDidUpdate()
{
    displayInputInfo();
}

void DMXInput::resetInputTimer()
{
    // Ends the running timer first, so that repeated calls never leave two refreshing.
    stopInputTimer();
    inputTimer_ = Timer::scheduledTimer(kRefreshSeconds, true, [this] { updateInputData(); });
}

void DMXInput::stopInputTimer()
{
    if (inputTimer_)
        inputTimer_->invalidate();
    inputTimer_.reset();
}

void DMXInput::updateInputData()
{
    if (connectedNode() && monitor_ && monitor_->channelViewLoaded())
        monitor_->updateChannelDetail();
}

void DMXInput::buildCueSceneForRecordedInput(const std::optional<QString>& name)
{
    if (!node_)
        return;
    const DmxFrame frame = node_->buffer(ARTNETMasterNode::kInputBufferIndex);
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setName(name ? *name : cues_.nextDefaultCueName());
    cue->setCueType(QTXOstrellaCue::FromDMXInput);
    cue->setDmxdata(frame);
    cues_.addCueScene(cue);
}

bool DMXInput::reRecordInputForCue(const Notification& notification)
{
    if (!node_)
        return false;
    // A missing "item", or one of another type, gives a null pointer and ends in false below.
    const auto cue = notification.userInfo.value(kRecordedCueKey).value<std::shared_ptr<QTXOstrellaCue>>();
    if (!cue)
        return false;
    cue->setDmxdata(node_->buffer(ARTNETMasterNode::kInputBufferIndex));
    return true;
}
