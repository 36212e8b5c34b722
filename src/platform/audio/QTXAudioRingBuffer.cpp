/*
 * Keeps a sliding window of float samples per channel, with the newest at the end. Writing shifts
 * the older samples towards the front, so reading is a plain copy of the tail, oldest first.
 */
#include "platform/audio/QTXAudioRingBuffer.h"

#include <algorithm>

void QTXAudioRingBuffer::writeBufferList(const AudioBufferList& buffers, uint64_t frames)
{
    const auto count = static_cast<uint32_t>(std::min<uint64_t>(frames, kCapacity));
    for (uint32_t channel = 0; channel < ringBuffer_.size(); ++channel) {
        if (channel < buffers.numberBuffers)
            append(ringBuffer_[channel], buffers.buffers[channel], count);
    }
    writePos_ += frames;
    // The position restarts at 0 and drops the excess: with a limit of 1024, 900 + 200 frames
    // gives 0, not 76. A limit of zero or less turns wrapping off.
    if (maxNumberOfFrames_ > 0 && writePos_ >= static_cast<uint64_t>(maxNumberOfFrames_))
        writePos_ = 0;
}

void QTXAudioRingBuffer::append(std::array<float, kCapacity>& channel, const AudioBuffer& buffer, uint32_t frames)
{
    const uint32_t count = std::min(frames, buffer.frameCapacity);
    std::shift_left(channel.begin(), channel.end(), count);
    const auto start = channel.end() - count;
    for (uint32_t frame = 0; frame < count; ++frame)
        start[frame] = static_cast<float>(buffer.data[frame]) / kFixedPointOne;
}

void QTXAudioRingBuffer::readBufferLeft(float* left, float* right, uint64_t size) const
{
    const auto count = static_cast<std::ptrdiff_t>(std::min<uint64_t>(size, kCapacity));
    std::copy(ringBuffer_[0].end() - count, ringBuffer_[0].end(), left);
    std::copy(ringBuffer_[1].end() - count, ringBuffer_[1].end(), right);
}
