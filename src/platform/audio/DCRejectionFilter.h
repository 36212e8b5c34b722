#pragma once

#include <cstdint>

// Removes the constant offset of a channel: a one-pole high-pass whose pole lies `poleDistance`
// from the origin. It keeps its state between calls, so consecutive slices join seamlessly.
class DCRejectionFilter {
public:
    static constexpr float kDefaultPoleDistance = 0.975f;

    explicit DCRejectionFilter(float poleDistance = kDefaultPoleDistance);

    // Filters `frames` samples in place, `stride` samples apart.
    void filter(int32_t* samples, uint32_t frames, uint32_t stride);

private:
    float poleDistance_;
    float previousInput_ = 0.0f;
    float previousOutput_ = 0.0f;
};
