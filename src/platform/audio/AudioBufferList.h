#pragma once

#include <array>
#include <cstdint>

// One channel of captured samples: signed 32-bit, 8.24 fixed point (1 << 24 is full scale).
struct AudioBuffer {
    int32_t* data = nullptr;
    uint32_t frameCapacity = 0;
};

// The channels of one slice, non-interleaved: one buffer per channel.
struct AudioBufferList {
    static constexpr uint32_t kMaxBuffers = 2;
    uint32_t numberBuffers = 0;
    std::array<AudioBuffer, kMaxBuffers> buffers{};
};

// Full scale of the 8.24 fixed-point samples.
inline constexpr float kFixedPointOne = 16777216.0f;
