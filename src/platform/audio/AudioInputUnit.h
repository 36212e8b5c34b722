#pragma once

#include "platform/audio/AudioBufferList.h"
#include "platform/audio/AudioCaptureDevice.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The audio input: a capture thread of its own (real-time priority where the system allows
// it) reads slices from the device into buffers sized once at set-up and hands each slice to
// the render callback. The callback runs on that thread; it must not allocate, lock or log.
// A failed read is retried after a pause that doubles with each failure in a row; a device
// that keeps failing (a microphone unplugged) ends the capture, which is logged once.
class AudioInputUnit {
public:
    using RenderFunction = int (*)(void* context, AudioBufferList& buffers, uint32_t frames);
    struct RenderCallback {
        RenderFunction function = nullptr;
        void* context = nullptr;
    };
    // What the slices hold: signed 32-bit 8.24 fixed point, one buffer per channel.
    struct StreamFormat {
        double sampleRate = 0;
        uint32_t channelsPerFrame = 0;
        uint32_t bitsPerChannel = 0;
        uint32_t fractionBits = 0;
        bool nonInterleaved = false;
    };

    // How the capture thread waits after failed reads, and when it gives up.
    struct Backoff {
        std::chrono::milliseconds firstPause{10};
        std::chrono::milliseconds longestPause{1000};
        int failuresInARow = 10;
    };

    explicit AudioInputUnit(std::unique_ptr<AudioCaptureDevice> device);
    AudioInputUnit(std::unique_ptr<AudioCaptureDevice> device, Backoff backoff);
    ~AudioInputUnit();
    AudioInputUnit(const AudioInputUnit&) = delete;
    AudioInputUnit& operator=(const AudioInputUnit&) = delete;

    // Opens the device and sizes the buffers; throws AudioSetupError naming the failed step.
    StreamFormat setUp(RenderCallback callback);
    uint32_t maxFramesPerSlice() const { return maxFrames_; }
    double sampleRate() const { return device_->sampleRate(); }
    bool hasDevice() const { return device_ != nullptr; }

    void start();
    // Returns once the capture thread has finished its last callback.
    void stop();
    bool isRunning() const { return thread_.joinable(); }
    // Slices the device failed to deliver; the next slice is tried normally.
    uint32_t renderErrorCount() const { return renderErrors_.load(); }
    // The device failed Backoff::failuresInARow reads in a row and capture ended.
    bool hasGivenUp() const { return givenUp_.load(); }

private:
    void run();
    // Whether capture goes on after a failed read: waits the pause due, unless stopped.
    bool pauseAfterFailure(int failuresInARow, int error);

    std::unique_ptr<AudioCaptureDevice> device_;
    const Backoff backoff_;
    RenderCallback callback_;
    uint32_t maxFrames_ = 0;
    std::vector<int32_t> storage_;
    AudioBufferList buffers_;
    std::atomic<bool> keepRunning_{false};
    std::atomic<uint32_t> renderErrors_{0};
    std::atomic<bool> givenUp_{false};
    std::mutex stopMutex_;
    std::condition_variable stopRequested_;
    std::thread thread_;
};
