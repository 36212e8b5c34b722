/*
 * Compares before copying, clipped to the shorter span; a refusal changes neither buffer nor time.
 */
#include "net/ArtNetInputSampler.h"

#include <algorithm>

bool ArtNetInputSampler::takeIn(
    uint32_t now, std::span<const uint8_t> received, std::span<uint8_t> buffer, bool powerSaving)
{
    const std::span<const uint8_t> taken = received.first(std::min(received.size(), buffer.size()));
    const bool changed = !std::equal(taken.begin(), taken.end(), buffer.begin());
    // Unchanged data is refused at 499 ms and taken at 500.
    if (powerSaving && !changed && elapsed(now) < kRefreshIntervalMs)
        return false;
    std::copy(taken.begin(), taken.end(), buffer.begin());
    lastReadTime_ = now;
    return true;
}
