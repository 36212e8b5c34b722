/*
 * Feeds raw samples to the steering and checks the steps that come out. After start a fixed number
 * of samples yields nothing, the next one becomes the neutral baseline with a zero step, and later
 * ones steer. The tests therefore go through calibrate before they look at movement. Orientation
 * and the axis locks are passed with every sample, while the gain is state kept inside the object.
 */
#include "mixer/AccelerometerSteering.h"

#include <gtest/gtest.h>

namespace {
using Sample = AccelerometerSteering::Sample;
constexpr int kPortrait = AccelerometerSteering::kPortrait;

// Drops the calibration second and takes the baseline from `neutral`.
void calibrate(AccelerometerSteering& steering, const Sample& neutral, int orientation = kPortrait)
{
    // A failed ASSERT leaves only this helper, not the test that called it.
    for (int skipped = 0; skipped < AccelerometerSteering::kSkippedSamples; ++skipped)
        ASSERT_FALSE(steering.sample(neutral, orientation, false, false));
    bool baseline = false;
    const auto step = steering.sample(neutral, orientation, false, false, &baseline);
    ASSERT_TRUE(baseline);
    ASSERT_TRUE(step);
    EXPECT_FLOAT_EQ(step->deltaX, 0.0f);
    EXPECT_FLOAT_EQ(step->deltaY, 0.0f);
}

TEST(AccelerometerSteeringTest, WarmUpSamplesAreDroppedAndTheNextIsTheBaseline)
{
    AccelerometerSteering steering;
    EXPECT_TRUE(steering.start());
    EXPECT_TRUE(steering.isCalibrating());
    calibrate(steering, {0.3, -0.2, -0.9});
    EXPECT_FALSE(steering.isCalibrating());
    // Preset to true so that the check below proves that sample writes false, and does not merely
    // leave the variable alone.
    bool baseline = true;
    ASSERT_TRUE(steering.sample({0.3, -0.2, -0.9}, kPortrait, false, false, &baseline));
    EXPECT_FALSE(baseline);

    // A second start recalibrates without switching on again; Done twice stops once.
    EXPECT_FALSE(steering.start());
    calibrate(steering, {0.0, 0.0, -1.0});
    EXPECT_TRUE(steering.stop());
    EXPECT_FALSE(steering.stop());
}

TEST(AccelerometerSteeringTest, GainIsSetByTheFirstTiltThatMovesAndThenKept)
{
    AccelerometerSteering steering;
    steering.start();
    calibrate(steering, {0, 0, -1});
    // Portrait: a negative raw x gives a positive tilt, which sets no gain: nothing moves.
    auto step = steering.sample({-0.25, 0, -1}, kPortrait, false, false);
    ASSERT_TRUE(step);
    EXPECT_FLOAT_EQ(step->deltaX, 0.0f);
    EXPECT_FLOAT_EQ(steering.xGain(), 0.0f);
    // Tilting the other way sets the gain on that very sample and moves at once.
    step = steering.sample({0.25, 0, -1}, kPortrait, false, false);
    EXPECT_FLOAT_EQ(steering.xGain(), AccelerometerSteering::kXGain);
    EXPECT_GT(step->deltaX, 0.0f);
    // A steady tilt of 0.25 g steps about 0.5 point a sample.
    for (int sample = 0; sample < 5; ++sample)
        step = steering.sample({0.25, 0, -1}, kPortrait, false, false);
    // Read after six samples at the same tilt, when the step has settled: 2 * 0.997 * 0.25 =
    // 0.4985.
    EXPECT_NEAR(step->deltaX, 2 * 0.997 * 0.25, 1e-4);
    steering.sample({-0.25, 0, -1}, kPortrait, false, false);
    EXPECT_FLOAT_EQ(steering.xGain(), AccelerometerSteering::kXGain) << "the gain stays";
}

TEST(AccelerometerSteeringTest, OrientationAndLocksShapeTheStep)
{
    const struct {
        int orientation;
        Sample tilt;
        bool xLocked, yLocked;
        int xSign, ySign;
    } cases[] = {
        {AccelerometerSteering::kPortrait, {0.2, 0.2, -1}, false, false, 1, 1},
        {AccelerometerSteering::kPortrait, {0.2, 0.2, -1}, true, false, 0, 1},
        {AccelerometerSteering::kPortrait, {0.2, 0.2, -1}, false, true, 1, 0},
        {AccelerometerSteering::kPortraitUpsideDown, {-0.2, -0.2, -1}, false, false, 1, 1},
        {AccelerometerSteering::kLandscapeRight, {0.2, -0.2, -1}, false, false, 1, 1},
        {AccelerometerSteering::kLandscapeLeft, {-0.2, 0.2, -1}, false, false, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        // A new object for every case, because a gain set by one tilt would be kept and carried
        // into the next.
        AccelerometerSteering steering;
        steering.start();
        calibrate(steering, {0, 0, -1}, c.orientation);
        const auto step = steering.sample(c.tilt, c.orientation, c.xLocked, c.yLocked);
        ASSERT_TRUE(step);
        // The difference of the two comparisons is the sign of the step: 1, 0 or -1. Only the
        // direction is compared, and a locked axis must give exactly 0. The raw tilts differ by
        // orientation so that each unlocked axis comes out positive.
        EXPECT_EQ((step->deltaX > 0) - (step->deltaX < 0), c.xSign);
        EXPECT_EQ((step->deltaY > 0) - (step->deltaY < 0), c.ySign);
    }
}
} // namespace
