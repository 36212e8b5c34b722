#pragma once

#include <cstdint>
#include <span>

// Decides when received Art-Net DMX is taken into the node's input buffer: at most 12 times
// a second, and with power saving only when it changed or 500 ms after the last take. Times
// are milliseconds of a monotonic clock, as 32-bit values whose difference is read signed.
class ArtNetInputSampler {
public:
    static constexpr double kMinimumIntervalMs = 1000.0 / 12;
    static constexpr int32_t kRefreshIntervalMs = 500;

    explicit ArtNetInputSampler(uint32_t now)
        : lastReadTime_(now)
    {
    }

    // Whether received data may be read at all yet.
    bool isDue(uint32_t now) const { return elapsed(now) >= kMinimumIntervalMs; }
    // Copies `received` over the start of `buffer` when it is due to, and says whether it did.
    bool takeIn(uint32_t now, std::span<const uint8_t> received, std::span<uint8_t> buffer, bool powerSaving);

    uint32_t lastReadTime() const { return lastReadTime_; }

private:
    int32_t elapsed(uint32_t now) const { return static_cast<int32_t>(now - lastReadTime_); }

    uint32_t lastReadTime_;
};
