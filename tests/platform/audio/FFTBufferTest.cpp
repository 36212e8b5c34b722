/*
 * Checks the two ways to a spectrum: FFTBuffer, which gathers fixed-point slices into one frame
 * and turns it into decibels, and LevelsSetup, which turns float samples into powers and then into
 * levels from 0 to 1. Both are fed the same sine, whose 32 whole periods fit the 1024-sample
 * frame, so its peak belongs in bin 32. An FFTBuffer cycles between filling and computing; a
 * LevelsSetup needs a successful setUp before use.
 */
#include "platform/audio/FFTBuffer.h"

#include "FakeCaptureDevice.h"
#include "platform/audio/LevelsSetup.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
constexpr uint32_t kFrames = 1024;
// A sine centred on bin 32 of a 1024-sample frame at 44.1 kHz.
constexpr double kBin32Hz = 32 * 44100.0 / kFrames;

int32_t wholeDecibels(int32_t value)
{
    // The shift rounds down, so -0.5 dB gives -1.
    return value >> 24;
}

TEST(FFTBuffer, IsFilledOnceFromTheFirstChannelAndAsksAgainOnlyAfterComputing)
{
    FFTBuffer buffer(kFrames);
    EXPECT_TRUE(buffer.needsNewData());
    // The right channel is a constant 1.0; mixed into the frame, it would show up in the lowest
    // bin.
    std::vector<int32_t> left = sineSamples(kBin32Hz, 1.0, 600), right(600, 1 << 24);
    const AudioBufferList list = bufferListOver(left, right);
    buffer.grabAudioData(list, 600);
    EXPECT_FALSE(buffer.hasNewData());
    // Starts at sample 600 so that the sine runs on without a break. The frame needs only 424 of
    // these 600 samples to reach 1024.
    std::vector<int32_t> rest = sineSamples(kBin32Hz, 1.0, 600, 44100, 600), restRight(600);
    buffer.grabAudioData(bufferListOver(rest, restRight), 600);
    EXPECT_TRUE(buffer.hasNewData());
    EXPECT_FALSE(buffer.needsNewData());

    std::vector<int32_t> spectrum(kFrames / 2);
    ASSERT_TRUE(buffer.computeFFT(spectrum.data()));
    EXPECT_EQ(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin(), 32);
    EXPECT_NEAR(spectrum[32] / kFixedPointOne, 0.0f, 0.01f) << "a full-scale sine reads 0 dB";
    EXPECT_EQ(wholeDecibels(spectrum[200]), -128);
    EXPECT_TRUE(buffer.needsNewData());
    EXPECT_FALSE(buffer.computeFFT(spectrum.data())) << "no frame waits";
}

TEST(FFTBuffer, TakesNoMoreThanTheSliceHolds)
{
    FFTBuffer buffer(kFrames);
    std::vector<int32_t> shortLeft(100, 1), shortRight(100, 1);
    // Had the claimed 5000 frames been believed, the frame would count as full after reading far
    // past the 100 samples.
    buffer.grabAudioData(bufferListOver(shortLeft, shortRight), 5000);
    EXPECT_FALSE(buffer.hasNewData());
    AudioBufferList empty;
    buffer.grabAudioData(empty, 5000);
    EXPECT_FALSE(buffer.hasNewData());
}

TEST(LevelsSetup, AcceptsFrameSizesFrom16To65536Only)
{
    // 2^3 is 8, below the smallest size, and 2^17 is 131072, above the largest. tearDown must be
    // harmless after a failed setUp and when repeated.
    for (const uint32_t logSize : {0u, 3u, 17u, 40u}) {
        LevelsSetup setup;
        EXPECT_EQ(setup.setUp(logSize), -1) << logSize;
        EXPECT_FALSE(setup.isSetUp());
        setup.tearDown();
        setup.tearDown();
    }
    LevelsSetup setup;
    ASSERT_EQ(setup.setUp(10), 0);
    EXPECT_EQ(setup.FrameSize, 1024u);
    EXPECT_EQ(setup.LogFrameSize, 10u);
    EXPECT_FLOAT_EQ(setup.InvLogMinLevel, 1.0f / 7.0f);
    setup.tearDown();
    setup.tearDown();
    EXPECT_FALSE(setup.isSetUp());
}

TEST(LevelsSetup, MapsThePowerFloorToZeroAndFullScaleToOne)
{
    LevelsSetup setup;
    ASSERT_EQ(setup.setUp(10), 0);
    std::vector<float> zeros(kFrames, 0.0f), powers(kFrames / 2), levels(kFrames / 2);
    // Silence gives the floor and not zero, which keeps the logarithm in scaleLevels finite.
    setup.powerSpectrum(zeros.data(), powers.data());
    EXPECT_TRUE(std::all_of(powers.begin(), powers.end(), [](float p) { return p == LevelsSetup::kMinLevel; }));
    setup.scaleLevels(powers.data(), levels.data());
    EXPECT_TRUE(std::all_of(levels.begin(), levels.end(), [](float level) { return level == 0.0f; }));

    std::vector<float> sine(kFrames);
    const std::vector<int32_t> fixed = sineSamples(kBin32Hz, 1.0, kFrames);
    std::transform(
        fixed.begin(), fixed.end(), sine.begin(), [](int32_t s) { return static_cast<float>(s) / kFixedPointOne; });
    setup.powerSpectrum(sine.data(), powers.data());
    EXPECT_NEAR(powers[32], 1.0f, 1e-3f);
    setup.scaleLevels(powers.data(), levels.data());
    EXPECT_NEAR(levels[32], 1.0f, 1e-3f);
    EXPECT_EQ(levels[100], 0.0f);

    powers[0] = 1.0f;
    powers[1] = 4.0f;
    powers[2] = 1e-3f;
    setup.scaleLevels(powers.data(), levels.data());
    EXPECT_FLOAT_EQ(levels[0], 1.0f);
    EXPECT_FLOAT_EQ(levels[1], 1.0f) << "above full scale clamps to 1";
    // A level is 1 + log10(power) / 7, so a power of 1e-3 gives 1 - 3/7 = 4/7.
    EXPECT_NEAR(levels[2], 4.0f / 7.0f, 1e-6f);
}

} // namespace
