#pragma once

#include <optional>

// Tells a shake from the accelerometer's samples: two samples jolt when at least two of their
// axes differ by more than a threshold. Strong jolts add up, quiet samples wear the count
// down, and a strong jolt on a count above 8 is a shake (and starts the count afresh).
class ShakeDetector {
public:
    struct Acceleration {
        double x = 0;
        double y = 0;
        double z = 0;
    };
    static constexpr double kShakeThreshold = 0.7;
    static constexpr double kQuietThreshold = 0.2;
    static constexpr int kStrongJolt = 10;
    static constexpr int kShakeCount = 8;

    static bool isShaking(const Acceleration& last, const Acceleration& current, double threshold);

    // Takes the next sample; true when it completes a shake.
    bool sample(const Acceleration& current);
    int shakeCount() const { return shakeCount_; }

private:
    bool isShake(const Acceleration& current);

    int shakeCount_ = 0;
    std::optional<Acceleration> lastAcceleration_;
};
