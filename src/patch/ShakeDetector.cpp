/*
 * Turns a stream of accelerometer samples into shake events by comparing each one with the sample
 * before it; the first has nothing to compare with and reports false.
 */
#include "patch/ShakeDetector.h"

#include <cmath>

bool ShakeDetector::isShaking(const Acceleration& last, const Acceleration& current, double threshold)
{
    const int axes = (std::fabs(last.x - current.x) > threshold) + (std::fabs(last.y - current.y) > threshold)
        + (std::fabs(last.z - current.z) > threshold);
    return axes >= 2;
}

bool ShakeDetector::sample(const Acceleration& current)
{
    const bool shake = lastAcceleration_ && isShake(current);
    lastAcceleration_ = current;
    return shake;
}

bool ShakeDetector::isShake(const Acceleration& current)
{
    if (isShaking(*lastAcceleration_, current, kShakeThreshold)) {
        // Two strong jolts in a row suffice: the first raises 0 to 10, the second finds 10 > 8.
        if (shakeCount_ > kShakeCount) {
            shakeCount_ = 0;
            return true;
        }
        shakeCount_ += kStrongJolt;
    } else if (!isShaking(*lastAcceleration_, current, kQuietThreshold) && shakeCount_ > 0) {
        --shakeCount_;
    }
    return false;
}
