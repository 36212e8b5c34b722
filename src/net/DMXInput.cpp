#include "net/DMXInput.h"

#include "core/QTXOstrellaCue.h"
#include "net/DMXInputMonitor.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/Timer.h"

namespace {
const QString recordedCueKey = QStringLiteral("item");
}

DMXInput::DMXInput(DMXInputOwner& owner) : owner_(owner), inputChannels_(KVDMXChannel::universe()) {}

DMXInput::~DMXInput()
{
    stopInputTimer();
}

ARTNETMasterNode* DMXInput::connectedNode() const
{
    ARTNETMasterNode* node = owner_.artnetMasterNode();
    return node && node->isConnected() ? node : nullptr;
}

void DMXInput::displayInputInfo()
{
    const ARTNETMasterNode* node = connectedNode();
    if (!node)
        return;
    dmxInputData_ = node->buffer(ARTNETMasterNode::inputBufferIndex);
    for (size_t i = 0; i < inputChannels_->size() && i < dmxInputData_.size(); ++i) {
        if (const std::shared_ptr<KVDMXChannel>& channel = (*inputChannels_)[i])
            channel->setValue(dmxInputData_[i]);
    }
    if (!monitor_)
        return;
    monitor_->setUniverseChannels(inputChannels_);
    if (!monitor_->channelViewLoaded())
        monitor_->setGridContent(inputChannels_);
}

void DMXInput::inputDataDidUpdate(const Notification&)
{
    displayInputInfo();
}

void DMXInput::resetInputTimer()
{
    stopInputTimer();
    inputTimer_ = Timer::scheduledTimer(refreshSeconds, true, [this] { updateInputData(); });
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

void DMXInput::buildCueSceneForRecordedInput(const Notification* notification)
{
    const ARTNETMasterNode* node = owner_.artnetMasterNode();
    if (!node)
        return;
    const DmxFrame frame = node->buffer(ARTNETMasterNode::inputBufferIndex);
    auto cue = std::make_shared<QTXOstrellaCue>();
    const QString* name = notification ? notification->objectAs<QString>() : nullptr;
    cue->setName(name ? *name : owner_.nextDefaultCueName());
    cue->setCueType(QTXOstrellaCue::FromDMXInput);
    cue->setDmxdata(frame);
    owner_.addCueScene(cue);
}

bool DMXInput::reRecordInputForCue(const Notification& notification)
{
    const ARTNETMasterNode* node = owner_.artnetMasterNode();
    if (!node)
        return false;
    const auto cue = notification.userInfo.value(recordedCueKey).value<std::shared_ptr<QTXOstrellaCue>>();
    if (!cue)
        return false;
    cue->setDmxdata(node->buffer(ARTNETMasterNode::inputBufferIndex));
    return true;
}
