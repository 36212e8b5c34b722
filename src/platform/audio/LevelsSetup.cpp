/*
 * Turns a frame of samples into powers and then into levels from 0 to 1. setUp() comes first and
 * prepares the window, transform and scale; powerSpectrum() output then feeds scaleLevels(). A
 * failed set-up leaves the object torn down.
 */
#include "platform/audio/LevelsSetup.h"

#include <algorithm>
#include <cmath>

int LevelsSetup::setUp(uint32_t logFrameSize)
{
    tearDown();
    if (logFrameSize < kMinLogFrameSize || logFrameSize > kMaxLogFrameSize)
        return -1;
    LogFrameSize = logFrameSize;
    FrameSize = 1u << logFrameSize;
    Window = RealFFT::hannWindow(FrameSize);
    fft = std::make_unique<RealFFT>(FrameSize);
    // log10 of 1e-7 is -7, so the factor is 1/7.
    InvLogMinLevel = -1.0f / std::log10(kMinLevel);
    if (fft->isValid())
        return 0;
    tearDown();
    return -1;
}

void LevelsSetup::tearDown()
{
    fft.reset();
    Window = {};
    LogFrameSize = 0;
    FrameSize = 0;
}

void LevelsSetup::powerSpectrum(const float* samples, float* powers)
{
    if (!isSetUp())
        return;
    const auto input = fft->input();
    for (uint32_t n = 0; n < FrameSize; ++n)
        input[n] = samples[n] * Window[n];
    fft->run();
    for (uint32_t bin = 0; bin < FrameSize / 2; ++bin)
        powers[bin] = std::max(fft->binPower(bin), kMinLevel);
}

void LevelsSetup::scaleLevels(const float* powers, float* levels) const
{
    // A power of 1 gives level 1, 0.001 gives 1 - 3/7, about 0.57, and the floor gives 0.
    for (uint32_t bin = 0; bin < FrameSize / 2; ++bin)
        levels[bin] = std::clamp(1.0f + InvLogMinLevel * std::log10(powers[bin]), 0.0f, 1.0f);
}
