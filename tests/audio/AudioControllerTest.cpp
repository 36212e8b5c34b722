/*
 * Tests the path from captured samples to band levels in AudioController. Samples enter through
 * the fake device, through the static render callback or through copySampleBuffer, and setFFTData
 * puts in a finished spectrum directly. processFFTOnAudioData then turns the data into band peaks
 * that persist between calls, so the number and order of calls are part of what the tests expect.
 * The log is checked for how start-up went.
 */
#include "audio/AudioController.h"

#include "FakeCaptureDevice.h"
#include "LogCapture.h"
#include "WaitUntil.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
constexpr uint32_t kFrames = 1024;
// 1378.125 Hz, which makes exactly 32 periods in 1024 frames, so the sine is centred on spectrum
// value 32.
constexpr double kBin32Hz = 32 * 44100.0 / kFrames;
constexpr int kEightBands = 8;
// Display bins 7 to 10 (the fourth band) read spectrum values 28, 32, 36, 40 on the left and
// the next ones on the right.
constexpr int kFourthBand = 3;

// Wraps a controller with its fake device. The controller owns the device, so the raw pointer kept
// here is valid just as long as the controller is.
struct Controller {
    explicit Controller(double sampleRate = 44100)
    {
        auto device = std::make_unique<FakeCaptureDevice>(sampleRate, kFrames);
        fake = device.get();
        controller = std::make_unique<AudioController>(std::move(device));
    }
    // One slice through the capture callback, as the capture thread hands it over.
    void render(std::vector<int32_t> left, std::vector<int32_t> right)
    {
        AudioBufferList list = bufferListOver(left, right);
        AudioController::render(controller.get(), list, static_cast<uint32_t>(left.size()));
    }
    // A balance of 0 reads the left channel and 1 the right. Each call also lets the held peaks
    // fall, so calling this twice does not give the same values.
    const float* bands(float balance = 0.0f)
    {
        return controller->processFFTOnAudioData(0, 0, 0, kEightBands, balance, 0.0f);
    }

    FakeCaptureDevice* fake = nullptr;
    std::unique_ptr<AudioController> controller;
};

TEST(AudioController, WithoutACaptureDeviceLogsTheFailedStepOnceAndStaysOff)
{
    LogCapture log;
    auto device = std::make_unique<FakeCaptureDevice>();
    device->failOpening("couldn't open the capture device");
    AudioController controller(std::move(device));
    EXPECT_FALSE(controller.audioInputIsRunning());
    EXPECT_EQ(log.lines().filter(QStringLiteral("Error: couldn't open the capture device (-2)")).size(), 1);
    EXPECT_EQ(controller.fftInputBuffer(), nullptr);
    // The result can be read without a device too, and its full kBandSlots entries are checked,
    // not just the eight requested bands.
    const float* peaks = controller.processFFTOnAudioData(0, 0, 0, kEightBands, 0.0f, 0.0f);
    EXPECT_TRUE(std::all_of(peaks, peaks + AudioController::kBandSlots, [](float peak) { return peak == 0.0f; }));
}

TEST(AudioController, WithTheInputSwitchedOffOpensNothingAndLogsNoDeviceError)
{
    LogCapture log;
    // A null device stands for input switched off, which is logged as a plain message and not as
    // an error.
    AudioController controller(nullptr);
    EXPECT_FALSE(controller.audioInputIsRunning());
    EXPECT_TRUE(log.lines().filter(QStringLiteral("Error")).isEmpty()) << log.lines().join("\n").toStdString();
    EXPECT_TRUE(log.contains("audio input is switched off"));
}

TEST(AudioController, RunsWithACaptureDeviceAndFillsTheSpectrumFrameOnceFromTheLeftChannel)
{
    LogCapture log;
    // The fraction shows that the rate is cut to 44100 and not rounded up to 44101.
    Controller audio(44100.9);
    AudioController& controller = *audio.controller;
    EXPECT_TRUE(controller.audioInputIsRunning());
    EXPECT_TRUE(log.contains(QStringLiteral("audio is running")));
    EXPECT_EQ(controller.numberChannels(), 2u);
    EXPECT_EQ(controller.sampleRate(), 44100);
    EXPECT_EQ(controller.thruFormat().channelsPerFrame, 2u);

    // Six slices of 256 make 1536 frames, and the first four already fill the frame of 1024. The
    // last argument is the starting sample, which keeps the sine continuous across slices. The
    // right channel has twice the frequency, so a peak at 64 instead of 32 would mean the wrong
    // channel was used.
    for (uint32_t slice = 0; slice < 6; ++slice)
        audio.fake->queue({sineSamples(kBin32Hz, 0.5, 256, 44100, slice * 256),
            sineSamples(2 * kBin32Hz, 0.5, 256, 44100, slice * 256)});
    ASSERT_TRUE(waitUntil([&] { return audio.fake->pending() == 0; }));
    // The slices after the first 1024 frames leave the waiting frame as it is.
    audio.fake->queue({std::vector<int32_t>(256, 0), std::vector<int32_t>(256, 0)});
    ASSERT_TRUE(waitUntil([&] { return audio.fake->pending() == 0; }));
    FFTBuffer& frame = *controller.fftInputBuffer();
    ASSERT_TRUE(frame.hasNewData());
    std::vector<int32_t> spectrum(kFrames / 2);
    ASSERT_TRUE(frame.computeFFT(spectrum.data()));
    EXPECT_EQ(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin(), 32) << "the left channel's sine";
    audio.controller.reset();
}

TEST(AudioController, ASineLightsItsBandAndSilenceLightsNone)
{
    Controller audio;
    // The first frame carries the DC filter settling; the next is the steady sine.
    audio.render(sineSamples(kBin32Hz, 1.0, kFrames), std::vector<int32_t>(kFrames));
    // Takes the waiting frame, since a frame that still waits is not overwritten by the next
    // render.
    audio.bands();
    audio.render(sineSamples(kBin32Hz, 1.0, kFrames, 44100, kFrames), std::vector<int32_t>(kFrames));
    const float* peaks = nullptr;
    // Peaks fall by 9 percent per call, and 0.91 to the power of 200 is below 1e-8. What the first
    // frame left in other bands is gone by then, while the sine keeps its own band at (0 + 1 + 0 +
    // 0) / 4 = 0.25.
    for (int call = 0; call < 200; ++call)
        peaks = audio.bands();
    for (int band = 0; band < AudioController::kBandSlots; ++band) {
        if (band == kFourthBand)
            EXPECT_NEAR(peaks[band], 0.25f, 0.01f) << "one of its four display bins holds the sine";
        else
            EXPECT_LT(peaks[band], 1e-3f) << band;
    }

    Controller quiet;
    quiet.render(std::vector<int32_t>(kFrames), std::vector<int32_t>(kFrames));
    const float* silent = quiet.bands();
    // Shows that a frame was really waiting, so the zeros below come from silence and not from
    // missing data.
    EXPECT_TRUE(quiet.controller->hasNewFFTData());
    EXPECT_TRUE(std::all_of(silent, silent + AudioController::kBandSlots, [](float peak) { return peak == 0.0f; }));
}

TEST(AudioController, BalanceSelectsLeftOrRightAndPeaksFallByNinePercentPerCall)
{
    Controller audio;
    // Equals -2^31, the lowest int32_t. In the spectrum it reads as level 0, whereas the value 0
    // reads as level 1.
    constexpr int32_t kSilent = -128 * (1 << 24);
    std::vector<int32_t> spectrum(kFrames / 2, kSilent);
    // The right-hand values of the fourth band; the left-hand ones at 28, 32, 36 and 40 stay
    // silent.
    for (const int index : {29, 33, 37, 41})
        spectrum[index] = 0;
    audio.controller->setFFTData(spectrum.data(), kFrames / 2);

    EXPECT_EQ(audio.bands(0.0f)[kFourthBand], 0.0f) << "only the right history holds the band";
    EXPECT_FLOAT_EQ(audio.bands(1.0f)[kFourthBand], 1.0f) << "a louder band replaces the peak at once";
    // At equal balance the band measures 0.5. The held peak of 1 falls to 0.91, which is still
    // higher and therefore stays.
    EXPECT_FLOAT_EQ(audio.bands(0.5f)[kFourthBand], 0.91f) << "half of it is below the peak";

    std::fill(spectrum.begin(), spectrum.end(), kSilent);
    audio.controller->setFFTData(spectrum.data(), kFrames / 2);
    EXPECT_FLOAT_EQ(audio.bands()[kFourthBand], 0.91f * 0.91f);
}

TEST(AudioController, CopiedSamplesBecomeTheNewestRowOfTheHistoriesEachTimeTheRingWraps)
{
    Controller audio;
    AudioController& controller = *audio.controller;
    std::vector<int32_t> left = sineSamples(kBin32Hz, 1.0, kFrames), right(kFrames);
    controller.copySampleBuffer(bufferListOver(left, right), kFrames);
    // The first argument picks the channel, 1 for left and 2 for right; the second is the age of
    // the row, with 0 the newest.
    EXPECT_NEAR(controller.historyRow(1, 0)[32], 1.0f, 1e-3f);
    EXPECT_EQ(controller.historyRow(2, 0)[32], 0.0f);
    EXPECT_NEAR(controller.levelsForChannel(1, 0)[32], 1.0f, 1e-3f);

    std::vector<int32_t> quietLeft(kFrames), quietRight(kFrames);
    controller.copySampleBuffer(bufferListOver(quietLeft, quietRight), 256);
    EXPECT_NEAR(controller.historyRow(1, 0)[32], 1.0f, 1e-3f) << "256 frames do not reach the wrap at 512";
    controller.copySampleBuffer(bufferListOver(quietLeft, quietRight), 256);
    // The second 256 frames reach the wrap, so a new row goes in and the sine's row moves from 0
    // to 1.
    EXPECT_NEAR(controller.historyRow(1, 1)[32], 1.0f, 1e-3f);
    EXPECT_LT(controller.historyRow(1, 0)[32], 1.0f);
    const float newest = controller.historyRow(1, 0)[32];
    EXPECT_NEAR(controller.levelsForChannel(1, 1)[32], (1.0f + newest) / 2, 1e-3f);
    // The sum is divided by six although two rows hold a signal. The other four are still zero, so
    // the first 1024 frames added one row and not two.
    EXPECT_NEAR(controller.levelsForChannel(1, 99)[32], (1.0f + newest) / 6, 1e-3f)
        << "rates beyond the six rows use all six";
}

} // namespace
