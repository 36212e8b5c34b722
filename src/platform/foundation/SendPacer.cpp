#include "platform/foundation/SendPacer.h"

#include <algorithm>

namespace {
constexpr int kGraceDivisor = 4; // a quarter period
// How many periods a sender waits for a fade's next step before it resends the last frame;
// a fade held up longer than this is stalled, and the receivers get a frame meanwhile.
constexpr int kFadeStepPatience = 4;
} // namespace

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
        // A resend after waiting in vain ends the wait: a fade stopped between steps leaves
        // one gap, not a slower rate.
        awaitingFadeStep_ = roundWasWoken_ && fadeStepFollows_;
    }
    const bool waitForTick = followingFrames_ && sent && resendsOnItsOwn;
    const Clock::Duration patience = awaitingFadeStep_ && resendsOnItsOwn
        ? period * kFadeStepPatience
        : period + (waitForTick ? grace : Clock::Duration::zero());
    const Clock::TimePoint regular = due_ + patience;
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
