#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Wakeup.h"

#include <atomic>

// Paces a sender's rounds at its own rate, and lets a new frame bring the next round forward
// so that it leaves with the engine tick that made it instead of up to a period later.
// Rounds are due on absolute deadlines on the monotonic clock. The rules:
// - a round is due a period after the last one;
// - a new frame (frameArrived) starts a round at once, but never sooner than a period after
//   the last send, or three quarters of one while the sends follow frames, so the sends lock
//   onto the ticks within a few of them and the rate stays the sender's;
// - while sends follow frames, a sender that resends on its own waits a quarter period longer
//   for the next frame before resending the last one, so that its round never lands just
//   before a tick;
// - after a fade's step with another due a period later, a sender that resends on its own
//   waits for that step instead, up to a few periods: a late step then leaves later rather
//   than after a repeat of the one before, which would show as a hitch in the fade;
// - a thread that fell more than a period behind starts counting afresh, with no burst.
class SendPacer {
public:
    explicit SendPacer(Clock& clock);

    // A new frame waits to be sent. Any thread.
    void frameArrived() { arrived(false); }
    // A new frame waits to be sent, a fade's step with another due a period later. Any thread.
    void fadeStepArrived() { arrived(true); }

    // Waits until the next round is due. `sent`: whether the round just ended sent a packet;
    // `resendsOnItsOwn`: whether the sender sends unchanged frames at its rate.
    void wait(Clock::Duration period, bool sent, bool resendsOnItsOwn);

private:
    void arrived(bool fadeStepFollows)
    {
        fadeStepFollows_ = fadeStepFollows;
        wakeup_.raise();
    }

    Clock& clock_;
    Wakeup wakeup_;
    Clock::TimePoint due_; // when the round just ended was due
    Clock::TimePoint lastSend_; // when the last round that sent was due
    bool roundWasWoken_ = false;
    bool followingFrames_ = false;
    std::atomic<bool> fadeStepFollows_ = false; // what the latest frame said
    bool awaitingFadeStep_ = false;
};
