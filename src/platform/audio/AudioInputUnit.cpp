#include "platform/audio/AudioInputUnit.h"

#include "platform/audio/AudioSetupError.h"

#include <pthread.h>
#include <sched.h>

namespace {
constexpr int kRealTimePriority = 10;
constexpr int32_t kNoInputCode = -1;

// Without the right to real-time scheduling the thread simply keeps its normal priority.
void raisePriority(std::thread& thread)
{
    sched_param parameters{};
    parameters.sched_priority = kRealTimePriority;
    pthread_setschedparam(thread.native_handle(), SCHED_FIFO, &parameters);
}
} // namespace

AudioInputUnit::AudioInputUnit(std::unique_ptr<AudioCaptureDevice> device)
    : device_(std::move(device))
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
    for (uint32_t channel = 0; channel < AudioCaptureDevice::kChannels; ++channel)
        buffers_.buffers[channel] = {storage_.data() + std::size_t{channel} * maxFrames_, maxFrames_};
    return {device_->sampleRate(), AudioCaptureDevice::kChannels, 32, 24, true};
}

void AudioInputUnit::start()
{
    if (isRunning() || !callback_.function || maxFrames_ == 0)
        return;
    keepRunning_ = true;
    thread_ = std::thread([this] { run(); });
    raisePriority(thread_);
}

void AudioInputUnit::stop()
{
    keepRunning_ = false;
    if (thread_.joinable())
        thread_.join();
}

void AudioInputUnit::run()
{
    while (keepRunning_.load()) {
        const int frames = device_->read(buffers_, maxFrames_);
        if (frames < 0)
            ++renderErrors_;
        else if (frames > 0)
            callback_.function(callback_.context, buffers_, static_cast<uint32_t>(frames));
    }
}
