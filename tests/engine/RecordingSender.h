/*
 * Both ways of sending end in record(), which lays the new channels over the last frame, stamps
 * the result with the given clock and appends it to a list. Playback threads write that list while
 * a test reads it, so a mutex guards it and the readers get copies.
 */
#pragma once

#include "engine/DMXSender.h"
#include "platform/foundation/Clock.h"

#include <functional>
#include <mutex>
#include <vector>

// A sender that keeps every frame handed to it, with the channel count and the time it came.
class RecordingSender final : public DMXSender {
public:
    struct Sent {
        DmxFrame frame;
        int numChannels;
        Clock::TimePoint time;
        bool fadeStepWithMoreToCome = false;
    };

    explicit RecordingSender(Clock& clock)
        : clock_(clock)
    {
    }

    bool isConnected() const override { return connected; }
    void updateOutputData(const uint8_t* data, int port, int numChannels) override
    {
        record(data, port, numChannels, false);
    }
    void sendFadeStep(const uint8_t* data, int port, int numChannels, bool moreToCome) override
    {
        record(data, port, numChannels, moreToCome);
    }
    // False until the first frame has come; clear() does not reset this.
    bool buffer(int, DmxFrame& frame) const override
    {
        std::lock_guard lock(mutex_);
        frame = buffer_;
        return hasBuffer_;
    }
    void setFPS(float) override {}

    std::vector<Sent> sent() const
    {
        std::lock_guard lock(mutex_);
        return sent_;
    }
    void clear()
    {
        std::lock_guard lock(mutex_);
        sent_.clear();
    }
    // The channel at each frame sent, in order.
    std::vector<int> channelValues(int channel) const
    {
        std::vector<int> values;
        for (const Sent& sent : sent())
            values.push_back(sent.frame[channel - 1]);
        return values;
    }

    bool connected = true;
    int lastPort = 0;
    // Called on the sending thread after each frame, with the number of frames so far.
    std::function<void(int)> onSend;

private:
    void record(const uint8_t* data, int port, int numChannels, bool fadeStepWithMoreToCome)
    {
        std::function<void(int)> hook;
        int count = 0;
        {
            std::lock_guard lock(mutex_);
            // Channels past numChannels keep their level from the frame before: 24 channels sent
            // after a full universe leave channels 25 to 512 unchanged. numChannels must not
            // exceed the frame's size.
            Sent sent{buffer_, numChannels, clock_.now(), fadeStepWithMoreToCome};
            std::copy(data, data + numChannels, sent.frame.begin());
            buffer_ = sent.frame;
            hasBuffer_ = true;
            lastPort = port;
            sent_.push_back(sent);
            count = int(sent_.size());
            hook = onSend;
        }
        // Runs with the mutex released, so a hook may call sent() or clear() without locking it
        // twice.
        if (hook)
            hook(count);
    }

    Clock& clock_;
    mutable std::mutex mutex_;
    std::vector<Sent> sent_;
    DmxFrame buffer_{};
    bool hasBuffer_ = false;
};
