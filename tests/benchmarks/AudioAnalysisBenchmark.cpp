// Figures of the audio input at 44.1 kHz:
// - the capture thread's work per slice (DC filter on both channels, the spectrum frame's
//   copy) and its share of one core when slices of 256 frames arrive every 5.8 ms;
// - the analysis per buffer: one 1024-sample spectrum and the nine bands (as the audio tool
//   asks 30 times a second), and the two-channel level histories per ring-buffer wrap.
// The aim: the capture thread takes under 10 % of one core.
// Usage: audio_analysis_benchmark
#include "FakeCaptureDevice.h"
#include "audio/AudioController.h"

#include <chrono>
#include <cstdio>
#include <memory>

namespace {
constexpr double kSampleRate = 44100;
constexpr uint32_t kSliceFrames = 256;
constexpr uint32_t kFrameSize = 1024;
constexpr int kRounds = 20000;
constexpr double kCaptureBudget = 0.10;

using Seconds = std::chrono::duration<double>;

template <class Work> double secondsPerCall(int rounds, Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round)
        work(round);
    return Seconds(std::chrono::steady_clock::now() - start).count() / rounds;
}
} // namespace

int main()
{
    auto device = std::make_unique<FakeCaptureDevice>(kSampleRate, kFrameSize);
    AudioController controller(std::move(device));
    std::vector<int32_t> left = sineSamples(1000, 0.5, kSliceFrames), right = sineSamples(3000, 0.5, kSliceFrames);
    AudioBufferList slice = bufferListOver(left, right);

    const double render
        = secondsPerCall(kRounds, [&](int) { AudioController::render(&controller, slice, kSliceFrames); });
    const double slicePeriod = kSliceFrames / kSampleRate;
    const double load = render / slicePeriod;
    std::printf("capture callback: %.2f us per %u-frame slice, %.3f %% of one core (aim: under %.0f %%) %s\n",
        render * 1e6, kSliceFrames, load * 100, kCaptureBudget * 100, load < kCaptureBudget ? "ok" : "TOO SLOW");

    const double analysis = secondsPerCall(kRounds / 10, [&](int) {
        for (int part = 0; part < static_cast<int>(kFrameSize / kSliceFrames); ++part)
            AudioController::render(&controller, slice, kSliceFrames);
        controller.processFFTOnAudioData(0, 0, 0, 8, 0.5f, 0.0f);
    });
    std::printf("analysis: %.2f us per %u-sample buffer (spectrum and nine bands, with the four slices that fill it)\n",
        analysis * 1e6, kFrameSize);

    std::vector<int32_t> frameLeft = sineSamples(1000, 0.5, kFrameSize),
                         frameRight = sineSamples(3000, 0.5, kFrameSize);
    const AudioBufferList frame = bufferListOver(frameLeft, frameRight);
    const double histories = secondsPerCall(kRounds / 10, [&](int) { controller.copySampleBuffer(frame, kFrameSize); });
    std::printf("level histories: %.2f us per %u-frame buffer (two channels)\n", histories * 1e6, kFrameSize);
    return load < kCaptureBudget ? 0 : 1;
}
