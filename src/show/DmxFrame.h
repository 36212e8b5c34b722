#pragma once

#include <array>
#include <cstdint>

// One DMX universe: channel n at index n - 1. The same layout serves the output and input
// frames, cue frames and crossfade caches.
inline constexpr int kDmxChannelCount = 512;
using DmxFrame = std::array<uint8_t, kDmxChannelCount>;
