#pragma once

#include "platform/foundation/Clock.h"

#include <cstdint>

// Milliseconds of the monotonic clock, truncated to 32 bits (wraps after about 49.7 days).
uint32_t now_ms(const Clock& clock);

// A millisecond timer that stays correct across the wrap of now_ms: it compares the signed
// difference, never the raw values.
class ttimer {
public:
    explicit ttimer(uint32_t now)
        : tockout_(now)
    {
    }

    int32_t interval() const { return interval_; }
    void setInterval(int32_t milliseconds) { interval_ = milliseconds; }
    void reset(uint32_t now) { tockout_ = now + uint32_t(interval_); }
    bool isTimedOut(uint32_t now) const { return int32_t(now - tockout_) > 0; }

private:
    int32_t interval_ = 0;
    uint32_t tockout_;
};
