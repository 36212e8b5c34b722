#include "engine/OutputSenders.h"

#include "engine/DMXSender.h"

void OutputSenders::setArtNetNode(std::shared_ptr<DMXSender> node)
{
    artNetNode_.set(std::move(node));
}

void OutputSenders::setSACNSender(std::shared_ptr<DMXSender> sender)
{
    sACNSender_.set(std::move(sender));
}

std::shared_ptr<DMXSender> OutputSenders::artNetNode() const
{
    return artNetNode_.get();
}

std::shared_ptr<DMXSender> OutputSenders::sACNSender() const
{
    return sACNSender_.get();
}

bool OutputSenders::isAvailable(bool artNetEnabled, bool sACNEnabled) const
{
    if (sACNEnabled && sACNSender())
        return true;
    const auto node = artNetNode();
    return artNetEnabled && node && node->isConnected();
}

void OutputSenders::send(const DmxFrame& frame, int numChannels, FrameKind kind) const
{
    const auto deliver = [&](DMXSender& sender) {
        if (kind == FrameKind::FadeStepWithMoreToCome)
            sender.updateFadeStepData(frame.data(), kOutputPort, numChannels);
        else
            sender.updateOutputData(frame.data(), kOutputPort, numChannels);
    };
    if (const auto node = artNetNode(); node && node->isConnected())
        deliver(*node);
    if (const auto sender = sACNSender())
        deliver(*sender);
}

bool OutputSenders::lastSentFrame(DmxFrame& frame) const
{
    if (const auto node = artNetNode())
        return node->buffer(kOutputPort, frame);
    if (const auto sender = sACNSender())
        return sender->buffer(kOutputPort, frame);
    return false;
}
