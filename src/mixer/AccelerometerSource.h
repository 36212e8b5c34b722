#pragma once

#include "mixer/AccelerometerSteering.h"

#include <functional>

// Where steering gets its samples (x, y, z in g, the device's axes, gravity reading -1 on
// the axis that points up). Samples arrive on the main thread.
class AccelerometerSource {
public:
    using SampleHandler = std::function<void(const AccelerometerSteering::Sample&)>;

    virtual ~AccelerometerSource() = default;
    virtual bool isAvailable() const = 0;
    virtual void start(double intervalSeconds, SampleHandler handler) = 0;
    virtual void stop() = 0;
};
