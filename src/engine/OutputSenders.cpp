#include "engine/OutputSenders.h"

#include "engine/DMXSender.h"

#include <algorithm>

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

template <class Deliver> void OutputSenders::forEachSender(Deliver deliver) const
{
    if (const auto node = artNetNode(); node && node->isConnected())
        deliver(*node);
    if (const auto sender = sACNSender())
        deliver(*sender);
}

Clock::TimePoint OutputSenders::beginFade(Clock::TimePoint earliest) const
{
    Clock::TimePoint first = earliest;
    forEachSender([&](DMXSender& sender) { first = std::max(first, sender.beginFade()); });
    return first;
}

void OutputSenders::send(const DmxFrame& frame, int numChannels, FrameKind kind) const
{
    noteHandedOut(frame, numChannels);
    forEachSender([&](DMXSender& sender) {
        if (kind == FrameKind::Frame)
            sender.updateOutputData(frame.data(), kOutputPort, numChannels);
        else
            sender.sendFadeStep(frame.data(), kOutputPort, numChannels, kind == FrameKind::FadeStepWithMoreToCome);
    });
}

void OutputSenders::noteHandedOut(const DmxFrame& frame, int numChannels) const
{
    const auto count = size_t(std::clamp(numChannels, 0, kDmxChannelCount));
    std::lock_guard lock(handedOutLock_);
    std::copy_n(frame.begin(), count, handedOut_.begin());
    anyHandedOut_ = true;
}

bool OutputSenders::handedOutFrame(DmxFrame& frame) const
{
    std::lock_guard lock(handedOutLock_);
    if (anyHandedOut_)
        frame = handedOut_;
    return anyHandedOut_;
}

bool OutputSenders::lastSentFrame(DmxFrame& frame) const
{
    if (const auto node = artNetNode())
        return node->buffer(kOutputPort, frame);
    if (const auto sender = sACNSender())
        return sender->buffer(kOutputPort, frame);
    return false;
}
