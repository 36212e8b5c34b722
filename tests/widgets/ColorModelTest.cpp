/*
 * Checks colour conversions between RGB, HSB and CMYK against worked values, with hue as a
 * fraction of a full turn. The tables name each case, and a failing comparison prints that name.
 */
#include "widgets/ColorChooser.h"
#include "widgets/ColorUtils.h"

#include <gtest/gtest.h>

namespace {
void expectColor(const FRGBColor& actual, const FRGBColor& expected, const char* what)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-5) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5) << what;
}

TEST(ColorUtils, HsbFromRgb)
{
    // For azure, blue is the largest channel, so the hue is (4 + (0 - 0.5) / 1) / 6 = 7/12. Grey
    // and black have no hue and expect 0.
    const struct {
        FRGBColor rgb, hsb;
        const char* what;
    } cases[] = {
        {{0.5f, 0.5f, 0.5f, 0.3f}, {0, 0, 0.5f, 0.3f}, "grey"},
        {{0, 0, 0, 1}, {0, 0, 0, 1}, "black"},
        {{1, 0, 1, 1}, {5.0f / 6, 1, 1, 1}, "magenta"},
        {{1, 0, 0, 1}, {0, 1, 1, 1}, "red"},
        {{0, 0.5f, 1, 1}, {7.0f / 12, 1, 1, 1}, "azure"},
    };
    for (const auto& c : cases)
        expectColor(ColorUtils::HSBFromRGB(c.rgb), c.hsb, c.what);
}

TEST(ColorUtils, RgbFromHsbIsUnclamped)
{
    // Saturation 7/6 at brightness 0.6 gives 0.6 * (1 - 7/6) = -0.1. The conversion keeps it;
    // clamped() is a step of its own.
    const struct {
        FRGBColor hsb, rgb;
        const char* what;
    } cases[] = {
        {{1, 1, 1, 1}, {1, 0, 0, 1}, "hue 1 is red"},
        {{0.3f, 0, 0.4f, 1}, {0.4f, 0.4f, 0.4f, 1}, "no saturation is grey"},
        {{0.25f, 1, 1, 1}, {0.5f, 1, 0, 1}, "quarter turn"},
        {{0, 7.0f / 6, 0.6f, 1}, {0.6f, -0.1f, -0.1f, 1}, "saturation 7/6 goes below zero"},
    };
    for (const auto& c : cases)
        expectColor(ColorUtils::RGBFromHSB(c.hsb), c.rgb, c.what);
    expectColor(FRGBColor{0.6f, -0.1f, 1.2f, 1}.clamped(), {0.6f, 0, 1, 1}, "clamped");
}

TEST(ColorUtils, CmykConversions)
{
    const auto cmyk = ColorChooser::convertRGBToCMYK({1, 0.5f, 0, 1});
    EXPECT_FLOAT_EQ(cmyk[0], 0);
    EXPECT_FLOAT_EQ(cmyk[1], 0.5f);
    EXPECT_FLOAT_EQ(cmyk[2], 1);
    EXPECT_FLOAT_EQ(cmyk[3], 0);
    // With K at 1 no share is left for the other inks, so C, M and Y are expected to be 0.
    EXPECT_EQ(ColorChooser::convertRGBToCMYK({0, 0, 0, 1}), (std::array<float, 4>{0, 0, 0, 1}));
    // Each channel is (1 - ink) * (1 - K): green is 0.5 * 0.5 = 0.25.
    expectColor(ColorChooser::convertCMYKToRGB(0, 0.5f, 1, 0.5f), {0.5f, 0.25f, 0, 1}, "cmyk");
}
} // namespace
