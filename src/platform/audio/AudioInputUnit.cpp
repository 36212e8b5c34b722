/*
 * Runs the capture thread between an audio device and a render callback. setUp() opens the device
 * and lays out the buffers, start() launches run(), and run() passes each slice on until stop() or
 * too many failed reads end it. The buffers and callback are used by the thread without a lock, so
 * setUp() stops any running capture before it changes them. The atomics carry the thread's state
 * to other threads.
 */
#include "platform/audio/AudioInputUnit.h"

#include "platform/audio/AudioSetupError.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ThreadStart.h"

#include <algorithm>
#include <pthread.h>
#include <sched.h>

namespace {
constexpr int kRealTimePriority = 10;
constexpr int32_t kNoInputCode = -1;
// Past this the pause is at its longest anyway.
constexpr int kMostDoublings = 20;

// Without the right to real-time scheduling the thread simply keeps its normal priority.
void raisePriority(std::thread& thread)
{
    sched_param parameters{};
    parameters.sched_priority = kRealTimePriority;
    pthread_setschedparam(thread.native_handle(), SCHED_FIFO, &parameters);
}
} // namespace

AudioInputUnit::AudioInputUnit(std::unique_ptr<AudioCaptureDevice> device)
    : AudioInputUnit(std::move(device), Backoff{})
{
}

AudioInputUnit::AudioInputUnit(std::unique_ptr<AudioCaptureDevice> device, Backoff backoff)
    : device_(std::move(device))
    , backoff_(backoff)
{
}

AudioInputUnit::~AudioInputUnit()
{
    stop();
    if (device_)
        device_->close();
}

AudioInputUnit::StreamFormat AudioInputUnit::setUp(RenderCallback callback)
{
    if (!device_)
        throw AudioSetupError("no audio input device", kNoInputCode);
    stop();
    device_->open();
    callback_ = callback;
    maxFrames_ = device_->maxFramesPerSlice();
    storage_.assign(std::size_t{maxFrames_} * AudioCaptureDevice::kChannels, 0);
    buffers_.numberBuffers = AudioCaptureDevice::kChannels;
    // Both channels share one allocation, one after the other: with 1024 frames, channel 1 starts
    // at sample 1024. Resizing storage_ would invalidate these pointers.
    for (uint32_t channel = 0; channel < AudioCaptureDevice::kChannels; ++channel)
        buffers_.buffers[channel] = {storage_.data() + std::size_t{channel} * maxFrames_, maxFrames_};
    return {device_->sampleRate(), AudioCaptureDevice::kChannels, 32, 24, true};
}

void AudioInputUnit::start()
{
    // A capture that gave up still has a joinable thread, so it counts as running here and needs a
    // stop() before it can start again.
    if (isRunning() || !callback_.function || maxFrames_ == 0)
        return;
    keepRunning_ = true;
    givenUp_ = false;
    thread_ = ThreadStart::start("audio capture", [this] { run(); });
    if (thread_.joinable())
        raisePriority(thread_);
    else
        givenUp_ = true;
}

void AudioInputUnit::stop()
{
    {
        // Changing the flag under the mutex keeps the wake-up from falling between the predicate
        // check and the wait in pauseAfterFailure(). The render callback must not call stop(),
        // since a thread cannot join itself.
        std::lock_guard lock(stopMutex_);
        keepRunning_ = false;
    }
    stopRequested_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void AudioInputUnit::run()
{
    int failuresInARow = 0;
    while (keepRunning_.load()) {
        const int frames = device_->read(buffers_, maxFrames_);
        if (frames < 0) {
            ++renderErrors_;
            if (!pauseAfterFailure(++failuresInARow, frames))
                return;
            continue;
        }
        // A read that merely timed out with 0 frames also ends the row of failures.
        failuresInARow = 0;
        if (frames > 0)
            callback_.function(callback_.context, buffers_, static_cast<uint32_t>(frames));
    }
}

bool AudioInputUnit::pauseAfterFailure(int failuresInARow, int error)
{
    if (failuresInARow >= backoff_.failuresInARow) {
        givenUp_ = true;
        Log::warning(
            "Audio input stopped: the capture device failed %d reads in a row (error %d)", failuresInARow, error);
        return false;
    }
    // With the default Backoff the pauses run 10, 20, 40 ms and so on to 640 ms after the seventh
    // failure; the eighth would give 1280 and is cut to 1000. The tenth gives up above without a
    // pause.
    const std::chrono::milliseconds doubled
        = backoff_.firstPause * (std::chrono::milliseconds::rep{1} << std::min(failuresInARow - 1, kMostDoublings));
    const std::chrono::milliseconds pause = std::min(doubled, backoff_.longestPause);
    std::unique_lock lock(stopMutex_);
    // wait_for returns the predicate's value, so a stop request yields false at once and a full
    // pause yields true.
    return !stopRequested_.wait_for(lock, pause, [this] { return !keepRunning_.load(); });
}
