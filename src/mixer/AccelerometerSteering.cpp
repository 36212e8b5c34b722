/*
 * A sample runs through one chain of state: the count of samples to drop, the baseline, a
 * smoothing filter per axis, the signs for the screen's orientation, the gain and last the step.
 * start() re-arms only the count and the baseline, so the filter, the gains and the last steps
 * carry over into the next run. Samples must come in order, because the gain depends on the step
 * before.
 */
#include "mixer/AccelerometerSteering.h"

#include <cmath>

namespace {
bool isPortrait(int orientation)
{
    return orientation == AccelerometerSteering::kPortrait || orientation == AccelerometerSteering::kPortraitUpsideDown;
}
} // namespace

bool AccelerometerSteering::start()
{
    // Set before the check, so a start while already on calibrates afresh even though it returns
    // false.
    skipCounter_ = kSkippedSamples;
    calibrating_ = true;
    if (on_)
        return false;
    on_ = true;
    return true;
}

bool AccelerometerSteering::stop()
{
    if (!on_)
        return false;
    on_ = false;
    return true;
}

std::optional<AccelerometerSteering::Step> AccelerometerSteering::sample(
    const Sample& raw, int orientation, bool xLocked, bool yLocked, bool* baselineTaken)
{
    if (baselineTaken)
        *baselineTaken = false;
    if (skipCounter_ > 0) {
        --skipCounter_;
        return std::nullopt;
    }
    // In landscape the device's axes are swapped against the screen's.
    const std::array<double, 3> reading
        = isPortrait(orientation) ? std::array{raw.x, raw.y, raw.z} : std::array{raw.y, raw.x, raw.z};
    if (calibrating_) {
        start_ = reading;
        calibrating_ = false;
        if (baselineTaken)
            *baselineTaken = true;
    }
    // A jump of 0.1 g from rest gives 0.1 * 0.99 = 0.099 at once and 0.09999 on the next sample.
    const double kept = 1.0 - kFilterFactor;
    for (int axis = 0; axis < 3; ++axis)
        accelerometer_[axis] = accelerometer_[axis] * kept + (reading[axis] - start_[axis]) * kFilterFactor;

    const float ax = float(accelerometer_[0]);
    const float ay = float(accelerometer_[1]);
    float tiltX = ax;
    float tiltY = -ay;
    switch (orientation) {
    case kPortrait:
        tiltX = -ax;
        tiltY = -ay;
        break;
    case kPortraitUpsideDown:
        tiltX = ax;
        tiltY = ay;
        break;
    case kLandscapeLeft:
        tiltX = -ax;
        tiltY = ay;
        break;
    default:
        break;
    }
    // The gains are worked out before the last steps are overwritten below. From rest, a tiltX of
    // -0.1 sets the gain to 0.997 and gives a step of -2 * 0.997 * -0.1 = 0.1994.
    xaccel_ = updatedGain(xaccel_, xvelocity_, tiltX, kXGain);
    yaccel_ = updatedGain(yaccel_, yvelocity_, tiltY, kYGain);
    xvelocity_ = kStepScale * xaccel_ * tiltX;
    yvelocity_ = kStepScale * yaccel_ * tiltY;
    if (xLocked)
        return Step{0, yvelocity_};
    if (yLocked)
        return Step{xvelocity_, 0};
    return Step{xvelocity_, yvelocity_};
}

// The gain is set when the tilt points against the last step (a last step of 0 counts as
// positive); the formula then gives the same gain again.
float AccelerometerSteering::updatedGain(float gain, float previousStep, float tilt, float gainStep)
{
    const int previousSign = previousStep < 0 ? 1 : -1;
    const int tiltSign = tilt < 0 ? -1 : 1;
    if (previousSign != tiltSign)
        return gain;
    const float sign = gain < 0 ? -1.0f : 1.0f;
    // Dropping the fraction keeps the gain from growing: 0.997 truncates to 0, and 0 + 0.997 is
    // 0.997 again.
    return (std::fabs(std::trunc(gain)) + gainStep) * sign;
}
