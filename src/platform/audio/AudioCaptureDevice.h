#pragma once

#include "platform/audio/AudioBufferList.h"

#include <cstdint>

// Where captured samples come from: the sound card, or a source a test feeds. The capture
// thread alone calls read() between open() and close().
class AudioCaptureDevice {
public:
    static constexpr uint32_t kChannels = 2;

    virtual ~AudioCaptureDevice() = default;

    // Opens the input; throws AudioSetupError naming the step that failed.
    virtual void open() = 0;
    virtual void close() = 0;
    virtual double sampleRate() const = 0;
    // The most frames one read() delivers.
    virtual uint32_t maxFramesPerSlice() const = 0;
    // Waits a short while for the next slice and writes at most `maxFrames` frames into the
    // buffers. Returns the frames written (0 when none came in time) or a negative error code.
    virtual int read(AudioBufferList& buffers, uint32_t maxFrames) = 0;
};
