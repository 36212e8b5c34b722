#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/CrossThreadValue.h"
#include "show/DmxFrame.h"

#include <memory>
#include <mutex>

class DMXSender;

// The two senders every frame leaves through, and the one send step they share. Either
// sender may be missing; both may be replaced on the main thread while a playback thread
// sends.
class OutputSenders {
public:
    static constexpr int kOutputPort = 1;
    // What a frame is to the senders' pacing: any frame, handed to the senders' own threads;
    // a fade's last step; or a fade's step with another due a period later. A fade's steps
    // leave from the fade's thread.
    enum class FrameKind { Frame, LastFadeStep, FadeStepWithMoreToCome };

    void setArtNetNode(std::shared_ptr<DMXSender> node);
    void setSACNSender(std::shared_ptr<DMXSender> sender);
    std::shared_ptr<DMXSender> artNetNode() const;
    std::shared_ptr<DMXSender> sACNSender() const;

    // Whether a frame would go anywhere: sACN switched on and present, or Art-Net switched on,
    // present and connected.
    bool isAvailable(bool artNetEnabled, bool sACNEnabled) const;
    // A fade's steps come next: the senders' own rounds stand aside for them. Returns when
    // the first step leaves, at `earliest` or a period after a sender's last packet when that
    // is later.
    Clock::TimePoint beginFade(Clock::TimePoint earliest) const;
    // The send step: to the Art-Net node when it is connected, then to the sACN sender.
    void send(const DmxFrame& frame, int numChannels, FrameKind kind = FrameKind::Frame) const;
    // The frame last handed to the senders: the Art-Net node's when it exists, else the sACN
    // sender's. False when neither has one.
    bool lastSentFrame(DmxFrame& frame) const;
    // Every frame handed out so far, as a sender that took each of them holds it (each frame's
    // channels over what the frames before left), whether or not a sender was there to take
    // it. False before the first.
    bool handedOutFrame(DmxFrame& frame) const;

private:
    template <class Deliver> void forEachSender(Deliver deliver) const;
    // Keeps the frame and gives the channel count to hand to the senders.
    int noteHandedOut(const DmxFrame& frame, int numChannels) const;

    CrossThreadValue<std::shared_ptr<DMXSender>> artNetNode_;
    CrossThreadValue<std::shared_ptr<DMXSender>> sACNSender_;
    // Kept by the send step, which the main thread and the playback threads call.
    mutable std::mutex handedOutLock_;
    mutable DmxFrame handedOut_{};
    mutable bool anyHandedOut_ = false;
    mutable int widestHandedOut_ = 0;
};
