/*
 * Opens the capture unit, sizes the filters and buffers from what it reports, and cleans the
 * incoming sound on the capture thread. render() removes DC from the samples in place, then offers
 * them to fftInputBuffer_, where the band analysis picks them up. A failed setup is logged and
 * leaves the controller usable but switched off.
 */
#include "audio/AudioController.h"

#include "platform/audio/AudioSetupError.h"
#include "platform/foundation/Log.h"

#include <algorithm>

AudioController::AudioController(std::unique_ptr<AudioCaptureDevice> device)
    : unit_(std::move(device))
{
    mLevelsSetup_.setUp(kLogFrameSize);
    mExpFactor_.fill(1);
    setUpInput();
}

AudioController::~AudioController()
{
    unit_.stop();
}

void AudioController::setUpInput()
{
    if (!unit_.hasDevice()) {
        Log::info("audio input is switched off");
        unitIsRunning_ = 0;
        return;
    }
    try {
        const AudioInputUnit::StreamFormat format = unit_.setUp({&AudioController::render, this});
        hwSampleRate_ = format.sampleRate;
        dcFilter_.assign(format.channelsPerFrame, DCRejectionFilter());
        const uint32_t maxFrames = unit_.maxFramesPerSlice();
        fftInputBuffer_ = std::make_unique<FFTBuffer>(maxFrames);
        l_fftData_.assign(maxFrames / 2, 0);
        audioRingBuffer_.setMaxNumberOfFrames(static_cast<int>(maxFrames / 2));
        // Must follow the allocations above: render() can run from here on and reads dcFilter_ and
        // fftInputBuffer_.
        unit_.start();
        thruFormat_ = format;
        unitIsRunning_ = 1;
        Log::info("audio is running");
    } catch (const AudioSetupError& error) {
        Log::warning(error.describe());
        unitIsRunning_ = 0;
    } catch (const std::exception&) {
        Log::warning("An unknown error occurred");
        unitIsRunning_ = 0;
    }
    // A throw can come from a half-finished setup. The unit is stopped before the filters go,
    // since render() uses them.
    if (unitIsRunning_ == 0) {
        unit_.stop();
        dcFilter_.clear();
    }
}

int AudioController::render(void* context, AudioBufferList& buffers, uint32_t frames)
{
    auto& controller = *static_cast<AudioController*>(context);
    // Neither a buffer without a filter nor a filter without a buffer is touched.
    const auto channels = std::min<std::size_t>(buffers.numberBuffers, controller.dcFilter_.size());
    for (std::size_t channel = 0; channel < channels; ++channel) {
        AudioBuffer& buffer = buffers.buffers[channel];
        controller.dcFilter_[channel].filter(buffer.data, std::min(frames, buffer.frameCapacity), 1);
    }
    FFTBuffer* spectrumFrame = controller.fftInputBuffer_.get();
    if (spectrumFrame && spectrumFrame->needsNewData())
        spectrumFrame->grabAudioData(buffers, frames);
    return 0;
}
