#pragma once

#include "mixer/AccelerometerSource.h"

#include <memory>

class QAccelerometer;

// The machine's accelerometer through Qt Sensors. A back end that only simulates readings
// counts as none. Without one the source is unavailable and says so in the log, once.
class SensorAccelerometer : public AccelerometerSource {
public:
    static constexpr double kStandardGravity = 9.80665;

    SensorAccelerometer();
    ~SensorAccelerometer() override;

    bool isAvailable() const override { return sensor_ != nullptr; }
    void start(double intervalSeconds, SampleHandler handler) override;
    void stop() override;

    // A reading in m/s² (Qt's axes: the axis pointing up reads +g) as a sample in g.
    static AccelerometerSteering::Sample sampleFromReading(double x, double y, double z);

private:
    std::unique_ptr<QAccelerometer> sensor_;
    SampleHandler handler_;
};
