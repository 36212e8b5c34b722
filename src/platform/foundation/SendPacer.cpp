#include "platform/foundation/SendPacer.h"

#include <algorithm>

namespace {
constexpr int kGraceDivisor = 4; // a quarter period
}

SendPacer::SendPacer(Clock& clock)
    : clock_(clock)
    , due_(clock.now())
    , lastSend_(due_)
{
}

void SendPacer::wait(Clock::Duration period, bool sent, bool resendsOnItsOwn)
{
    const Clock::Duration grace = period / kGraceDivisor;
    if (sent) {
        lastSend_ = due_;
        followingFrames_ = roundWasWoken_;
    }
    const bool waitForTick = followingFrames_ && sent && resendsOnItsOwn;
    const Clock::TimePoint regular = due_ + period + (waitForTick ? grace : Clock::Duration::zero());
    const Clock::TimePoint earliest = lastSend_ + (followingFrames_ ? period - grace : period);

    roundWasWoken_ = clock_.sleepUntil(regular, wakeup_);
    Clock::TimePoint due = regular;
    if (roundWasWoken_) {
        due = std::max(clock_.now(), earliest);
        clock_.sleepUntil(due);
    }
    const Clock::TimePoint now = clock_.now();
    due_ = now - due > period ? now : due;
}
