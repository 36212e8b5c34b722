#pragma once

#include <array>
#include <span>

// The older way of turning a spectrum into bands: bins outside a frequency window are cut,
// and each band is half the average of its group of bins and half the value of the group's
// lowest bin, so that a band leans towards its lower edge. Groups widen with the frequency,
// as hearing does; 16 and 8 bands join neighbouring groups of the 32.
class OlderBandAnalysis {
public:
    static constexpr int kMaxBands = 32;
    using Bands = std::array<float, kMaxBands>;

    struct Window {
        int lowFreq;
        int highFreq;
        int sampleRate;
        int frameSize; // samples of the frame the spectrum came from
    };

    // `left` and `right` are the spectrum levels (0 ... 1) of one channel each, bin k at
    // k × sampleRate / frameSize Hz. `balance` mixes left (0) and right (1). A band count
    // other than 8, 16 or 32 leaves every band at 0, as do spectra too short for the groups.
    static Bands bands(
        std::span<const float> left, std::span<const float> right, const Window& window, int numBands, float balance);
};
