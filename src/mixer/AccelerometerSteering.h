#pragma once

#include <array>
#include <optional>

// Turns accelerometer samples (x, y, z in g) into X/Y steps of a focus pad. After a start the
// first second of samples is dropped, the next one becomes the neutral attitude, and each
// later sample gives a step proportional to the filtered tilt from it. An axis's gain is set
// by its first tilt in the moving direction and kept for the life of the pad, as are the
// filter and the last steps. Only one pad steers at a time.
class AccelerometerSteering {
public:
    // The status bar's orientation as the samples are read in.
    enum Orientation { kPortrait = 1, kPortraitUpsideDown = 2, kLandscapeRight = 3, kLandscapeLeft = 4 };
    static constexpr int kSkippedSamples = 30;
    static constexpr double kUpdateInterval = double(1.0f / 30.0f);
    static constexpr double kFilterFactor = 0.99;
    static constexpr float kXGain = 0.997f;
    static constexpr float kYGain = 0.9999f;
    static constexpr float kStepScale = -2.0f;

    struct Sample {
        double x = 0;
        double y = 0;
        double z = 0;
    };
    struct Step {
        float deltaX = 0;
        float deltaY = 0;
    };

    // Starts, or recalibrates when already on. True when steering was off before.
    bool start();
    // False when steering was already off.
    bool stop();
    bool isOn() const { return on_; }
    bool isCalibrating() const { return skipCounter_ > 0 || calibrating_; }

    // The step this sample gives, or nothing while it is dropped. `baselineTaken` reports the
    // sample that became the neutral attitude. A locked axis steps 0.
    std::optional<Step> sample(
        const Sample& raw, int orientation, bool xLocked, bool yLocked, bool* baselineTaken = nullptr);

    float xGain() const { return xaccel_; }
    float yGain() const { return yaccel_; }

private:
    static float updatedGain(float gain, float previousStep, float tilt, float gainStep);

    bool on_ = false;
    int skipCounter_ = 0;
    bool calibrating_ = false;
    std::array<double, 3> start_{};
    std::array<double, 3> accelerometer_{};
    float xaccel_ = 0;
    float yaccel_ = 0;
    float xvelocity_ = 0;
    float yvelocity_ = 0;
};
