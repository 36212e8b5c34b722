#include "audio/OlderBandAnalysis.h"

#include <algorithm>
#include <vector>

namespace {
// Bins where the 32 groups begin, and where the last one ends: single bins at the low end,
// then roughly a fifth of an octave each.
constexpr std::array<int, OlderBandAnalysis::kMaxBands + 1> kGroupEdges{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
    15, 19, 23, 27, 33, 41, 49, 60, 73, 89, 108, 131, 159, 193, 235, 285, 347, 421, 512};
constexpr float kGroupShare = 0.5f;

// Groups of the 32 joined in one band: 1 for 32 bands, 2 for 16, 4 for 8; 0 otherwise.
int groupsPerBand(int numBands)
{
    switch (numBands) {
    case 8:
    case 16:
    case OlderBandAnalysis::kMaxBands:
        return OlderBandAnalysis::kMaxBands / numBands;
    default:
        return 0;
    }
}
} // namespace

OlderBandAnalysis::Bands OlderBandAnalysis::bands(
    std::span<const float> left, std::span<const float> right, const Window& window, int numBands, float balance)
{
    Bands bands{};
    const int perBand = groupsPerBand(numBands);
    const auto bins = static_cast<std::size_t>(kGroupEdges.back());
    if (perBand == 0 || left.size() < bins || right.size() < bins || window.frameSize <= 0)
        return bands;
    const int binWidth = window.sampleRate / window.frameSize; // whole hertz
    std::vector<float> mixed(bins);
    for (std::size_t bin = 0; bin < bins; ++bin) {
        const int frequency = static_cast<int>(bin) * binWidth;
        if (frequency >= window.lowFreq && frequency <= window.highFreq)
            mixed[bin] = (1.0f - balance) * left[bin] + balance * right[bin];
    }
    for (int band = 0; band < numBands; ++band) {
        const int first = kGroupEdges[static_cast<std::size_t>(band * perBand)];
        const int end = kGroupEdges[static_cast<std::size_t>((band + 1) * perBand)];
        float sum = 0.0f;
        for (int bin = first; bin < end; ++bin)
            sum += mixed[static_cast<std::size_t>(bin)];
        const float average = sum / static_cast<float>(end - first);
        bands[static_cast<std::size_t>(band)]
            = kGroupShare * average + (1.0f - kGroupShare) * mixed[static_cast<std::size_t>(first)];
    }
    return bands;
}
