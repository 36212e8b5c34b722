#pragma once

#include "platform/audio/AudioBufferList.h"
#include "platform/audio/RealFFT.h"

#include <atomic>
#include <cstdint>
#include <vector>

// Collects one frame of the first channel on the capture thread and hands it to an analysis
// on another thread. The two flags pass the frame over without a lock: the capture thread
// fills while data is needed, the analysis computes while data is there, and computing asks
// for the next frame.
class FFTBuffer {
public:
    explicit FFTBuffer(uint32_t maxFramesPerSlice);

    uint32_t frameCount() const { return static_cast<uint32_t>(samples_.size()); }
    bool needsNewData() const { return needsData_.load() > 0; }
    bool hasNewData() const { return hasData_.load() > 0; }

    // Capture thread: appends the first buffer's samples until the frame is full.
    void grabAudioData(const AudioBufferList& buffers, uint32_t frames);
    // Analysis: the frame's spectrum, frameCount() / 2 levels in decibels below full scale as
    // 8.24 fixed point (so the top byte is the whole decibels). False when no frame is ready.
    bool computeFFT(int32_t* output);

private:
    void windowSamples();

    std::vector<int32_t> samples_;
    std::vector<float> window_;
    RealFFT fft_;
    uint32_t filled_ = 0;
    std::atomic<int> needsData_{1};
    std::atomic<int> hasData_{0};
};
