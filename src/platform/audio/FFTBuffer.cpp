/*
 * Gathers slices into one frame and turns it into a decibel spectrum. grabAudioData() fills
 * samples_ while needsData_ is set, then computeFFT() windows, transforms and releases the frame.
 * Only the side whose flag is up touches samples_ and filled_, which is what makes them usable
 * without a lock.
 */
#include "platform/audio/FFTBuffer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kMinDecibels = -128.0f;
constexpr float kMaxDecibels = 127.0f;
constexpr float kSmallestPower = 1e-20f;
} // namespace

FFTBuffer::FFTBuffer(uint32_t maxFramesPerSlice)
    : samples_(maxFramesPerSlice, 0)
    , window_(RealFFT::hannWindow(maxFramesPerSlice))
    , fft_(maxFramesPerSlice)
{
}

void FFTBuffer::grabAudioData(const AudioBufferList& buffers, uint32_t frames)
{
    if (buffers.numberBuffers == 0 || !needsNewData())
        return;
    const AudioBuffer& first = buffers.buffers[0];
    const uint32_t available = std::min(frames, first.frameCapacity);
    // For a frame of 1024, slices of 400 contribute 400, 400 and 224; the last 176 samples are
    // dropped.
    const uint32_t count = std::min(available, frameCount() - filled_);
    std::copy_n(first.data, count, samples_.begin() + filled_);
    filled_ += count;
    if (filled_ < frameCount())
        return;
    --needsData_;
    ++hasData_;
}

bool FFTBuffer::computeFFT(int32_t* output)
{
    if (!hasNewData() || !fft_.isValid())
        return false;
    windowSamples();
    fft_.run();
    for (uint32_t bin = 0; bin < frameCount() / 2; ++bin) {
        const float power = fft_.binPower(bin);
        // The floor keeps log10 away from zero. A power of 0.01 gives -20 dB, stored as -20 *
        // 2^24; the clamp keeps the product within int32_t.
        const float decibels
            = std::clamp(10.0f * std::log10(std::max(power, kSmallestPower)), kMinDecibels, kMaxDecibels);
        output[bin] = static_cast<int32_t>(decibels * kFixedPointOne);
    }
    // The reset must precede raising needsData_, because the capture thread may append as soon as
    // that flag is up.
    filled_ = 0;
    --hasData_;
    ++needsData_;
    return true;
}

void FFTBuffer::windowSamples()
{
    const auto input = fft_.input();
    for (uint32_t n = 0; n < frameCount(); ++n)
        input[n] = static_cast<float>(samples_[n]) / kFixedPointOne * window_[n];
}
