/*
 * Hands each frame to the Art-Net node and the sACN sender, and remembers what was handed out.
 * send() records the frame under a lock, then delivers it with the lock released, using the
 * channel count the record gives back. That record exists even without a sender, whereas
 * lastSentFrame() asks the senders themselves.
 */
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
    // Each pointer is copied once into a local, so the tests and the call concern the same sender,
    // which stays alive if another thread replaces it meanwhile. The settings' on/off switches are
    // not looked at here.
    if (const auto node = artNetNode(); node && node->isConnected())
        deliver(*node);
    if (const auto sender = sACNSender())
        deliver(*sender);
}

Clock::TimePoint OutputSenders::beginFade(Clock::TimePoint earliest) const
{
    Clock::TimePoint first = earliest;
    // The latest answer wins, so no sender is asked to start early: with `earliest` at 100 ms and
    // answers of 105 and 110, the fade starts at 110. Without senders it is `earliest`.
    forEachSender([&](DMXSender& sender) { first = std::max(first, sender.beginFade()); });
    return first;
}

void OutputSenders::send(const DmxFrame& frame, int numChannels, FrameKind kind) const
{
    const int count = noteHandedOut(frame, numChannels);
    forEachSender([&](DMXSender& sender) {
        if (kind == FrameKind::Frame)
            sender.updateOutputData(frame.data(), kOutputPort, count);
        else
            sender.sendFadeStep(frame.data(), kOutputPort, count, kind == FrameKind::FadeStepWithMoreToCome);
    });
}

// The senders put all 512 channels on the wire and keep those a frame leaves out, so a frame
// never covers fewer channels than one handed out before: a fixture moved down the universe,
// cleared or deleted would otherwise stay at its last level on its old channels.
int OutputSenders::noteHandedOut(const DmxFrame& frame, int numChannels) const
{
    std::lock_guard lock(handedOutLock_);
    // The width only grows: after 100 channels, a frame of 40 is still copied and sent as 100, its
    // channels 41 to 100 coming from the new frame. A negative count is taken as 0.
    widestHandedOut_ = std::max(widestHandedOut_, std::clamp(numChannels, 0, kDmxChannelCount));
    std::copy_n(frame.begin(), size_t(widestHandedOut_), handedOut_.begin());
    anyHandedOut_ = true;
    return widestHandedOut_;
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
    // An existing node's answer is final, even when it is false; the sACN sender is asked only
    // when there is no node.
    if (const auto node = artNetNode())
        return node->buffer(kOutputPort, frame);
    if (const auto sender = sACNSender())
        return sender->buffer(kOutputPort, frame);
    return false;
}
