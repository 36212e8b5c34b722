#include "platform/foundation/SendPacer.h"

#include "platform/foundation/ManualClock.h"

#include <gtest/gtest.h>
#include <optional>

using namespace std::chrono_literals;

namespace {
// One thread plays both the sender's thread (rounds) and a fade's thread (steps): the time
// each packet leaves, since the start.
TEST(SendPacerTest, PacketsKeepTheSendersPeriodWhoeverSendsThem)
{
    ManualClock clock;
    clock.setAutoAdvance(true);
    const Clock::TimePoint start = clock.now();
    SendPacer pacer(clock);
    constexpr Clock::Duration kPeriod = 30ms;
    pacer.start(kPeriod);
    enum class Send { Round, Step, LastStep };
    struct Step {
        const char* name;
        Send send;
        std::optional<Clock::Duration> after; // since the last packet: a new frame, or the step's time
        Clock::Duration sentAt; // since the start
        bool resends = true;
        bool beginsFade = false;
    };
    const Step steps[] = {
        {"the first round at once", Send::Round, std::nullopt, 0ms},
        {"no frame: a period on", Send::Round, std::nullopt, 30ms},
        {"a frame just after a send waits a period from it", Send::Round, 3ms, 60ms},
        {"while rounds follow frames, nine tenths of a period is enough", Send::Round, 24ms, 87ms},
        {"sooner still waits for nine tenths", Send::Round, 6ms, 114ms},
        {"no frame while following: the resend waits a quarter period more", Send::Round, std::nullopt, 151500us},
        {"after a resend: the own rate again", Send::Round, std::nullopt, 181500us},
        {"a frame soon after a resend waits a period from it", Send::Round, 25ms, 211500us},
        {"a sender that never resends waits no longer for the next frame", Send::Round, std::nullopt, 241500us, false},
        {"a frame long after the last send goes at once", Send::Round, 100ms, 341500us},
        {"a fade's first step a period after the last packet", Send::Step, 30ms, 371500us, true, true},
        {"its next step late: no resend before it for four periods", Send::Round, std::nullopt, 491500us},
        {"a step soon after a resend waits nine tenths of a period", Send::Step, 10ms, 518500us},
        {"the fade's last step", Send::LastStep, 30ms, 548500us},
        {"after the last step the rounds keep its period", Send::Round, std::nullopt, 578500us},
    };
    Clock::TimePoint sent{};
    for (const Step& step : steps) {
        const auto note = [&] {
            sent = clock.now();
            return true;
        };
        if (step.send == Send::Round) {
            if (step.after) {
                clock.advance(*step.after);
                pacer.frameArrived();
            }
            pacer.round(kPeriod, step.resends, note);
        } else {
            if (step.beginsFade) {
                EXPECT_EQ(pacer.beginFade() - start, step.sentAt) << step.name << ": the first step's time";
            }
            clock.advance(*step.after);
            EXPECT_TRUE(pacer.sendFadeStep(step.send == Send::Step, note)) << step.name;
        }
        EXPECT_EQ(sent - start, step.sentAt) << step.name;
    }
    pacer.stop();
    EXPECT_FALSE(pacer.sendFadeStep(false, [] {})) << "no step leaves a stopped sender";
}

// Frames every tick of a faster output tick, and a fade whose steps come as often: the
// packets still leave at the sender's rate, whichever thread sends them.
TEST(SendPacerTest, FramesFasterThanThePeriodLeaveAtTheSendersRate)
{
    constexpr Clock::Duration kPeriod = std::chrono::microseconds(1000000 / 30);
    constexpr Clock::Duration kTick = 25ms; // 40 frames a second
    constexpr auto kSpan = 3s;
    for (const bool fadeSteps : {false, true}) {
        SCOPED_TRACE(fadeSteps ? "fade steps" : "rounds");
        ManualClock clock;
        clock.setAutoAdvance(true);
        const Clock::TimePoint end = clock.now() + kSpan;
        SendPacer pacer(clock);
        pacer.start(kPeriod);
        Clock::TimePoint nextFrame = clock.now();
        int packets = 0;
        const auto note = [&] {
            packets += clock.now() < end ? 1 : 0;
            return true;
        };
        while (clock.now() < end) {
            // Every frame due by now has come; the next one is waited for.
            if (nextFrame > clock.now())
                clock.advance(nextFrame - clock.now());
            while (nextFrame <= clock.now())
                nextFrame += kTick;
            if (fadeSteps) {
                pacer.sendFadeStep(true, note);
            } else {
                pacer.frameArrived();
                pacer.round(kPeriod, true, note);
            }
        }
        // The first packets may move up to a period ahead of the sender's grid, no further.
        EXPECT_LE(packets, kSpan / kPeriod + 2);
        EXPECT_GE(packets, kSpan / kPeriod - 1);
    }
}
} // namespace
