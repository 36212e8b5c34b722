#pragma once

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
    // As updateOutputData, for a fade's step with another due a period later: a sender that
    // paces its own rounds waits for that step rather than resending this frame first.
    virtual void updateFadeStepData(const uint8_t* data, int port, int numChannels)
    {
        updateOutputData(data, port, numChannels);
    }
    // The sender's current frame for the port; false when it has none yet.
    virtual bool buffer(int port, DmxFrame& frame) const = 0;
    virtual void setFPS(float framesPerSecond) = 0;
};
