#include "platform/foundation/SendPacer.h"

#include <algorithm>

namespace {
constexpr int kGraceDivisor = 4; // a quarter period
// The shortest gap between two packets, in tenths of a period.
constexpr int kShortestGapTenths = 9;
// How many periods a sender waits for a fade's next step before it resends the last frame;
// a fade held up longer than this is stalled, and the receivers get a frame meanwhile.
constexpr int kFadeStepPatience = 4;

Clock::Duration shortestGap(Clock::Duration period)
{
    return period * kShortestGapTenths / 10;
}
} // namespace

SendPacer::SendPacer(Clock& clock)
    : clock_(clock)
    , due_(clock.now())
    , lastSendDue_(due_)
    , lastSent_(due_)
    , slot_(due_)
{
}

void SendPacer::start(Clock::Duration period)
{
    std::lock_guard lock(mutex_);
    const Clock::TimePoint now = clock_.now();
    stopped_ = false;
    period_ = period;
    due_ = now - period;
    lastSendDue_ = due_;
    lastSent_ = due_;
    slot_ = due_;
    roundWasWoken_ = false;
    lastRoundSent_ = false;
    followingFrames_ = false;
    awaitingFadeStep_ = false;
    frameWaiting_ = false;
}

void SendPacer::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    wakeup_.raise();
}

void SendPacer::frameArrived()
{
    {
        std::lock_guard lock(mutex_);
        frameWaiting_ = true;
    }
    wakeup_.raise();
}

Clock::TimePoint SendPacer::beginFade()
{
    std::lock_guard lock(mutex_);
    awaitingFadeStep_ = true;
    return lastSent_ + period_;
}

bool SendPacer::waitForRound(std::unique_lock<std::mutex>& lock, Clock::Duration period, bool resendsOnItsOwn)
{
    for (;;) {
        const Clock::TimePoint regular = regularRound(period, resendsOnItsOwn);
        lock.unlock();
        const bool woken = clock_.sleepUntil(regular, wakeup_);
        lock.lock();
        if (stopped_)
            return false;
        if (woken && !frameWaiting_)
            continue;
        Clock::TimePoint due = regular;
        if (woken) {
            const Clock::TimePoint earliest = earliestSend(period);
            due = std::max(clock_.now(), earliest);
            lock.unlock();
            clock_.sleepUntil(due);
            lock.lock();
            if (stopped_)
                return false;
            // A fade's step left meanwhile, and carried a newer frame than the one that woke us.
            if (earliestSend(period) > earliest)
                continue;
        } else if (regularRound(period, resendsOnItsOwn) > regular) {
            continue; // a fade's step left meanwhile, or a fade began
        }
        roundWasWoken_ = woken;
        // The round sends the newest frame, whether or not one woke it.
        frameWaiting_ = false;
        const Clock::TimePoint now = clock_.now();
        due_ = now - due > period ? now : due;
        return true;
    }
}

bool SendPacer::waitForGap(std::unique_lock<std::mutex>& lock)
{
    for (;;) {
        if (stopped_)
            return false;
        const Clock::TimePoint earliest = endOfShortestGap(period_);
        if (clock_.now() >= earliest)
            return true;
        lock.unlock();
        clock_.sleepUntil(earliest);
        lock.lock();
    }
}

Clock::TimePoint SendPacer::regularRound(Clock::Duration period, bool resendsOnItsOwn) const
{
    if (resendsOnItsOwn && awaitingFadeStep_)
        return lastSendDue_ + period * kFadeStepPatience;
    const bool waitForTick = resendsOnItsOwn && followingFrames_ && lastRoundSent_;
    return std::max(due_, lastSendDue_) + period + (waitForTick ? period / kGraceDivisor : Clock::Duration::zero());
}

Clock::TimePoint SendPacer::earliestSend(Clock::Duration period) const
{
    return followingFrames_ ? endOfShortestGap(period) : lastSent_ + period;
}

Clock::TimePoint SendPacer::endOfShortestGap(Clock::Duration period) const
{
    return std::max(lastSent_ + shortestGap(period), slot_);
}

void SendPacer::noteSlot(Clock::TimePoint sent, Clock::Duration period)
{
    slot_ = std::max(sent, slot_ + period);
}

void SendPacer::noteRoundSent(Clock::TimePoint now)
{
    noteSlot(now, period_);
    lastSendDue_ = due_;
    lastSent_ = now;
    followingFrames_ = roundWasWoken_;
    // A resend after waiting in vain ends the wait: a fade stopped between steps leaves one
    // gap, not a slower rate.
    awaitingFadeStep_ = false;
}
