#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Wakeup.h"

#include <mutex>

// Paces a sender's packets at its own rate. Two kinds of send go through it, one at a time:
// the rounds of the sender's own thread, and a fade's steps, which the fade's thread sends
// itself so that a step and its packet leave on one wake-up. Whoever sends, no packet leaves
// sooner than nine tenths of a period after the one before, nor sooner than the slot of the
// one before on the sender's own grid (each slot a period after the last, or the packet's
// time when that is later): packets may move up to a period ahead of the grid, which lets the
// rounds move onto the ticks, but however often frames come they keep the sender's rate.
// Rounds are due on absolute
// deadlines on the monotonic clock. The rules:
// - a round is due a period after the last one, or after the last packet when that was a
//   fade's step;
// - a new frame (frameArrived) starts a round at once, but never sooner than a period after
//   the last packet, or nine tenths of one while the rounds follow frames, so the rounds lock
//   onto the ticks within a few of them and the rate stays the sender's;
// - while rounds follow frames, a sender that resends on its own waits a quarter period
//   longer for the next frame before resending the last one, so that its round never lands
//   just before a tick;
// - from the start of a fade (beginFade) to its last step, a sender that resends on its own
//   waits for the fade's next step instead, up to a few periods after the last: a late step
//   then leaves later rather than after a repeat of the one before, which would show as a
//   hitch in the fade;
// - a thread that fell more than a period behind starts counting afresh, with no burst.
class SendPacer {
public:
    explicit SendPacer(Clock& clock);

    // Sends may leave from now on, `period` apart until the sender's thread gives another
    // rate; the first round is due at once.
    void start(Clock::Duration period);
    // No packet leaves after this returns, and a round waiting for its time returns.
    void stop();

    // The sender's thread, once a round: waits until the round is due, then calls `send`,
    // which returns whether it sent a packet. `resendsOnItsOwn`: whether the sender sends
    // unchanged frames at its rate. Returns without sending once stopped.
    template <class Send> void round(Clock::Duration period, bool resendsOnItsOwn, Send send)
    {
        std::unique_lock lock(mutex_);
        period_ = period;
        if (!waitForRound(lock, period, resendsOnItsOwn))
            return;
        const Clock::TimePoint now = clock_.now();
        const bool sent = send();
        lastRoundSent_ = sent;
        if (sent)
            noteRoundSent(now);
    }

    // A new frame waits to be sent by the next round. Any thread.
    void frameArrived();

    // A fade's steps come next, through sendFadeStep: the rounds stand aside for them.
    // Returns when the first step may leave, a period after the last packet. Any thread.
    Clock::TimePoint beginFade();
    // A fade's step leaves at once from the calling thread, through `send`, or as soon as
    // nine tenths of a period have passed since the last packet. `moreToCome`: another step
    // follows a period later, and the rounds wait for it. Returns whether it was sent (not
    // once stopped).
    template <class Send> bool sendFadeStep(bool moreToCome, Send send)
    {
        std::unique_lock lock(mutex_);
        if (!waitForGap(lock))
            return false;
        const Clock::TimePoint now = clock_.now();
        noteSlot(now, period_);
        lastSent_ = now;
        lastSendDue_ = now;
        followingFrames_ = false;
        awaitingFadeStep_ = moreToCome;
        send();
        // After the last step the rounds go on a period after it, not when their wait for
        // another step runs out.
        if (!moreToCome)
            wakeup_.raise();
        return true;
    }

private:
    // With the lock held on entry and on return; false once stopped.
    bool waitForRound(std::unique_lock<std::mutex>& lock, Clock::Duration period, bool resendsOnItsOwn);
    bool waitForGap(std::unique_lock<std::mutex>& lock);
    Clock::TimePoint regularRound(Clock::Duration period, bool resendsOnItsOwn) const;
    Clock::TimePoint earliestSend(Clock::Duration period) const;
    Clock::TimePoint endOfShortestGap(Clock::Duration period) const;
    void noteSlot(Clock::TimePoint sent, Clock::Duration period);
    void noteRoundSent(Clock::TimePoint now);

    Clock& clock_;
    Wakeup wakeup_;
    // Guards everything below and every send, so that sends from two threads never cross.
    std::mutex mutex_;
    bool stopped_ = true;
    Clock::Duration period_{};
    Clock::TimePoint due_; // when the round just ended was due
    Clock::TimePoint lastSendDue_; // when the last packet was due
    Clock::TimePoint lastSent_; // when the last packet left
    Clock::TimePoint slot_; // the last packet's slot on the sender's grid
    bool roundWasWoken_ = false;
    bool lastRoundSent_ = false;
    bool followingFrames_ = false;
    bool awaitingFadeStep_ = false;
    bool frameWaiting_ = false; // what the wakeup means when raised; else only to look again
};
