#pragma once

#include "platform/audio/AudioBufferList.h"

#include <array>
#include <cstdint>

// The newest samples of two channels (0 left, 1 right), the newest last, and the frames
// written since the write position last wrapped at maxNumberOfFrames.
class QTXAudioRingBuffer {
public:
    static constexpr uint32_t kCapacity = 4096;
    static constexpr int kDefaultMaxNumberOfFrames = 1024;

    int maxNumberOfFrames() const { return maxNumberOfFrames_; }
    void setMaxNumberOfFrames(int frames) { maxNumberOfFrames_ = frames; }
    uint64_t writePosition() const { return writePos_; }

    // Appends `frames` frames of the list's first two buffers; more than the capacity keeps
    // the newest, and a buffer shorter than `frames` gives only what it holds.
    void writeBufferList(const AudioBufferList& buffers, uint64_t frames);
    // Copies the newest `size` samples of each channel (at most the capacity).
    void readBufferLeft(float* left, float* right, uint64_t size) const;

private:
    void append(std::array<float, kCapacity>& channel, const AudioBuffer& buffer, uint32_t frames);

    std::array<std::array<float, kCapacity>, 2> ringBuffer_{};
    uint64_t writePos_ = 0;
    int maxNumberOfFrames_ = kDefaultMaxNumberOfFrames;
};
