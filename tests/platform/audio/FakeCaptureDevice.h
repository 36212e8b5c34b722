/*
 * Gives the audio tests a scripted capture device and the sample data to feed it. A test queues
 * slices or errors from its own thread, and read hands them out in order on the thread that calls
 * it, with a mutex guarding the queue between the two. The free functions make sine samples and
 * wrap channel vectors in a buffer list without copying them.
 */
#pragma once

#include "platform/audio/AudioCaptureDevice.h"
#include "platform/audio/AudioSetupError.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <numbers>
#include <optional>
#include <vector>

// Stands in for the sound card: slices queued by the test are delivered one per read, and
// open() can fail at a named step.
class FakeCaptureDevice final : public AudioCaptureDevice {
public:
    struct Slice {
        std::vector<int32_t> left;
        std::vector<int32_t> right;
    };

    explicit FakeCaptureDevice(double sampleRate = 44100, uint32_t maxFrames = 1024)
        : sampleRate_(sampleRate)
        , maxFrames_(maxFrames)
    {
    }

    // Keeps the pointer and not the text, so the string must live until open is called.
    void failOpening(const char* step) { failingStep_ = step; }
    void open() override
    {
        if (failingStep_)
            throw AudioSetupError(failingStep_, -2);
    }
    void close() override {}
    double sampleRate() const override { return sampleRate_; }
    uint32_t maxFramesPerSlice() const override { return maxFrames_; }

    void queue(Slice slice)
    {
        std::lock_guard lock(mutex_);
        slices_.push_back(std::move(slice));
        arrived_.notify_one();
    }
    // A read error, as an overrun gives.
    void queueError() { queue({}); }
    int pending() const
    {
        std::lock_guard lock(mutex_);
        return static_cast<int>(slices_.size());
    }

    int read(AudioBufferList& buffers, uint32_t maxFrames) override
    {
        std::unique_lock lock(mutex_);
        // An empty queue gives 0 frames after 5 ms, so a reading thread is never held here for
        // long.
        if (!arrived_.wait_for(lock, std::chrono::milliseconds(5), [this] { return !slices_.empty(); }))
            return 0;
        const Slice slice = std::move(slices_.front());
        slices_.pop_front();
        if (slice.left.empty())
            return -32;
        // The left channel sets the length, so the right one must be at least as long. Samples
        // beyond maxFrames are lost, as the slice has already left the queue.
        const auto frames = std::min<uint32_t>(maxFrames, static_cast<uint32_t>(slice.left.size()));
        std::copy_n(slice.left.begin(), frames, buffers.buffers[0].data);
        std::copy_n(slice.right.begin(), frames, buffers.buffers[1].data);
        return static_cast<int>(frames);
    }

private:
    double sampleRate_;
    uint32_t maxFrames_;
    const char* failingStep_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Slice> slices_;
};

// `frames` samples of a sine in 8.24 fixed point, starting at sample `offset`.
inline std::vector<int32_t> sineSamples(
    double frequency, double amplitude, uint32_t frames, double sampleRate = 44100, uint32_t offset = 0)
{
    std::vector<int32_t> samples(frames);
    for (uint32_t n = 0; n < frames; ++n) {
        // The offset lets one slice continue another: 600 samples at offset 600 follow on from 600
        // at offset 0.
        const double phase = 2 * std::numbers::pi * frequency * (n + offset) / sampleRate;
        samples[n] = static_cast<int32_t>(std::lround(amplitude * std::sin(phase) * kFixedPointOne));
    }
    return samples;
}

// A buffer list over two channel vectors.
inline AudioBufferList bufferListOver(std::vector<int32_t>& left, std::vector<int32_t>& right)
{
    // The list points into the vectors, which must outlive it and must not be resized while it is
    // in use.
    AudioBufferList list;
    list.numberBuffers = 2;
    list.buffers[0] = {left.data(), static_cast<uint32_t>(left.size())};
    list.buffers[1] = {right.data(), static_cast<uint32_t>(right.size())};
    return list;
}
