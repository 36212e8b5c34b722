#pragma once

#include "platform/audio/RealFFT.h"

#include <cstdint>
#include <memory>
#include <vector>

// The frame analysis of the band levels: a windowed power spectrum of one frame and its
// mapping onto levels from 0 (at the power floor) to 1 (full scale).
struct LevelsSetup {
    static constexpr uint32_t kMinLogFrameSize = 4;
    static constexpr uint32_t kMaxLogFrameSize = 16;
    // Powers below this read as it; it maps to level 0.
    static constexpr float kMinLevel = 1e-7f;

    uint32_t LogFrameSize = 0;
    uint32_t FrameSize = 0;
    std::vector<float> Window;
    std::unique_ptr<RealFFT> fft;
    float InvLogMinLevel = 0.0f;

    // 0 on success; -1 for a size outside 2^4 ... 2^16 (nothing is then allocated) or when
    // the transform cannot be planned.
    int setUp(uint32_t logFrameSize);
    // Safe to repeat and after a failed set-up.
    void tearDown();
    bool isSetUp() const { return fft != nullptr; }

    // FrameSize samples in, FrameSize / 2 powers out.
    void powerSpectrum(const float* samples, float* powers);
    // FrameSize / 2 powers in, levels 0 ... 1 out.
    void scaleLevels(const float* powers, float* levels) const;
};
