#pragma once

#include <cstdint>

// An X/Y position in percent as the 16-bit value a head gets: v = round(percent / 100 × 65535),
// halves to even, sent as the coarse byte v >> 8 and the fine byte v & 255, so the position
// grows with the percentage. Live frames, recorded cues and the readouts share it: what the
// console shows and records is what it sends.
class SixteenBitPosition {
public:
    static constexpr int kFullScale = 65535;

    // Percentages outside 0..100 are held to it; NaN is 0.
    static int of(float percent);
    static uint8_t coarse(float percent) { return uint8_t(of(percent) >> 8); }
    static uint8_t fine(float percent) { return uint8_t(of(percent) & 0xFF); }
};
