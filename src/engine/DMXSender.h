#pragma once

#include "platform/foundation/Clock.h"
#include "show/DmxFrame.h"

#include <cstdint>

// A network sender of the output frame (the Art-Net node, the sACN sender) as the engine
// sees it. Senders keep their own copy of the frame and transmit it from their own threads;
// every operation here may be called from the main thread and from playback threads.
class DMXSender {
public:
    virtual ~DMXSender() = default;

    virtual bool isConnected() const = 0;
    // Copies the first numChannels bytes of data (at most 512) into the sender's frame for
    // the port, under the sender's own lock, before returning; bytes beyond keep what an
    // earlier frame left there.
    virtual void updateOutputData(const uint8_t* data, int port, int numChannels) = 0;
    // A fade's steps come next, through sendFadeStep: a sender that paces its own rounds lets
    // them stand aside. Returns when the first step may leave, a period after the sender's
    // last packet; the earliest time for a sender without pacing of its own.
    virtual Clock::TimePoint beginFade() { return Clock::TimePoint::min(); }
    // As updateOutputData for a fade's step, which a sender that paces its own rounds sends at
    // once from the calling thread (or as soon as its shortest gap between packets allows), so
    // that the step and its packet leave on the fade's one wake-up. `moreToCome`: another step
    // is due a period later, and the sender waits for it rather than resending this frame.
    virtual void sendFadeStep(const uint8_t* data, int port, int numChannels, bool /*moreToCome*/)
    {
        updateOutputData(data, port, numChannels);
    }
    // The sender's current frame for the port; false when it has none yet.
    virtual bool buffer(int port, DmxFrame& frame) const = 0;
    virtual void setFPS(float framesPerSecond) = 0;
};
