/*
 * Checks how a spectrum is folded into bands. A table sends hand-made spectra straight to bands()
 * and compares exact values; a second test feeds samples to an AudioController and reads the bands
 * it answers, asking only for a lower bound or silence.
 */
#include "audio/OlderBandAnalysis.h"

#include "FakeCaptureDevice.h"
#include "audio/AudioController.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {
constexpr int kBins = 1024;
constexpr int kSampleRate = 44100;
constexpr int kFrameSize = 1024;
// 43 Hz a bin: bin 19 is at 817 Hz.
constexpr OlderBandAnalysis::Window kEverything{0, kSampleRate, kSampleRate, kFrameSize};

// The keys must lie from 0 to kBins - 1, as nothing checks them; bins not named stay 0.
std::vector<float> spectrumWith(std::map<int, float> bins)
{
    std::vector<float> spectrum(kBins);
    for (const auto& [bin, level] : bins)
        spectrum[static_cast<std::size_t>(bin)] = level;
    return spectrum;
}

// Each band is half its group's average and half its lowest bin. The groups of 32 bands used
// here: band 0 is bin 1, band 15 bins 19 to 22; band 7 of 16 is bins 15 to 22, band 0 of 8
// bins 1 to 4.
TEST(OlderBandAnalysis, BandsOfTheirGroupsWithinTheFrequencyWindow)
{
    struct Case {
        const char* name;
        std::map<int, float> left;
        std::map<int, float> right;
        OlderBandAnalysis::Window window;
        int numBands;
        float balance;
        std::map<int, float> expected; // every other band 0
    };
    // Bin 20 alone: the average of bins 19 to 22 is 0.25 and the lowest bin is 0, so 0.25 / 2 =
    // 0.125. With bin 19 the lowest bin adds 0.5, giving 0.625. The 817 Hz limit keeps bin 19 only
    // because a bin counts as 43 whole Hz; at 43.07 Hz it would lie at 818.3 and be cut.
    const Case cases[] = {
        {"a bin inside a group", {{20, 1.0f}}, {}, kEverything, 32, 0.0f, {{15, 0.125f}}},
        {"the group's lowest bin", {{19, 1.0f}}, {}, kEverything, 32, 0.0f, {{15, 0.625f}}},
        {"a group of one bin", {{1, 0.8f}}, {}, kEverything, 32, 0.0f, {{0, 0.8f}}},
        {"16 bands join two groups", {{19, 1.0f}}, {}, kEverything, 16, 0.0f, {{7, 0.0625f}}},
        {"8 bands join four groups", {{1, 1.0f}}, {}, kEverything, 8, 0.0f, {{0, 0.625f}}},
        {"balance 1 takes only the right", {{19, 1.0f}}, {{1, 1.0f}}, kEverything, 32, 1.0f, {{0, 1.0f}}},
        {"balance 0.5 mixes both", {{19, 1.0f}}, {}, kEverything, 32, 0.5f, {{15, 0.3125f}}},
        {"below the low frequency", {{19, 1.0f}}, {}, {1000, kSampleRate, kSampleRate, kFrameSize}, 32, 0.0f, {}},
        {"above the high frequency", {{19, 1.0f}}, {}, {0, 800, kSampleRate, kFrameSize}, 32, 0.0f, {}},
        {"the high frequency itself stays", {{19, 1.0f}}, {}, {0, 817, kSampleRate, kFrameSize}, 32, 0.0f,
            {{15, 0.625f}}},
        {"the last group ends at bin 511", {{511, 1.0f}, {512, 1.0f}}, {}, kEverything, 32, 0.0f, {{31, 0.5f / 91}}},
        {"another band count", {{19, 1.0f}}, {}, kEverything, 12, 0.0f, {}},
    };
    for (const Case& c : cases) {
        const std::vector<float> left = spectrumWith(c.left);
        const std::vector<float> right = spectrumWith(c.right);
        const OlderBandAnalysis::Bands bands = OlderBandAnalysis::bands(left, right, c.window, c.numBands, c.balance);
        // Runs to kMaxBands, not to numBands, so the entries past a smaller band count must be 0
        // too.
        for (int band = 0; band < OlderBandAnalysis::kMaxBands; ++band) {
            const auto expected = c.expected.find(band);
            EXPECT_FLOAT_EQ(bands[std::size_t(band)], expected == c.expected.end() ? 0.0f : expected->second)
                << c.name << ", band " << band;
        }
    }
}

TEST(OlderBandAnalysis, TheControllerFormsThemOverItsHistories)
{
    AudioController controller(std::make_unique<FakeCaptureDevice>(kSampleRate, kFrameSize));
    // Exactly 19 periods fit in the 1024 samples, so the sine falls on bin 19, the lowest of band
    // 15; the right channel is silent.
    std::vector<int32_t> left = sineSamples(19.0 * kSampleRate / kFrameSize, 1.0, kFrameSize), right(kFrameSize);
    controller.copySampleBuffer(bufferListOver(left, right), kFrameSize);

    const float* bands = controller.OLDprocessFFTOnAudioData(0, kSampleRate, 0, 32, 0.0f, 0.0f);
    EXPECT_GT(bands[15], 0.5f) << "the sine's band";
    EXPECT_EQ(bands[31], 0.0f);
    // The same samples again, with the window now starting above bin 19.
    EXPECT_EQ(controller.OLDprocessFFTOnAudioData(1000, kSampleRate, 0, 32, 0.0f, 0.0f)[15], 0.0f) << "cut off";
}
} // namespace
