#include "platform/foundation/SendPacer.h"

#include "platform/foundation/ManualClock.h"

#include <gtest/gtest.h>
#include <optional>

using namespace std::chrono_literals;

namespace {
TEST(SendPacerTest, FramesBringRoundsForwardButNeverFasterThanTheRateAllows)
{
    ManualClock clock;
    clock.setAutoAdvance(true);
    const Clock::TimePoint start = clock.now();
    SendPacer pacer(clock);
    constexpr Clock::Duration kPeriod = 30ms;
    struct Step {
        const char* name;
        std::optional<Clock::Duration> frameAfter; // since the round just ended
        bool resends;
        Clock::Duration due; // since the start
        bool fadeStep = false; // the frame is a fade's step with another to come
    };
    const Step steps[] = {
        {"no frame: a period on", std::nullopt, true, 30ms},
        {"a frame just after a send waits a period from it", 3ms, true, 60ms},
        {"sends following frames: three quarters of a period is enough", 24ms, true, 84ms},
        {"sooner still waits for three quarters", 6ms, true, 106500us},
        {"no frame while following: the resend waits a quarter period more", std::nullopt, true, 144ms},
        {"after a resend: the own rate again", std::nullopt, true, 174ms},
        {"a frame soon after a resend waits a period from it", 25ms, true, 204ms},
        {"a sender that never resends waits no longer for the next frame", std::nullopt, false, 234ms},
        {"a frame long after the last send goes at once", 100ms, true, 334ms},
        {"a fade's step goes as any frame", 30ms, true, 364ms, true},
        {"its next step late: no resend before it for four periods", std::nullopt, true, 484ms},
        {"a resend after waiting in vain: the own rate again", std::nullopt, true, 514ms},
        {"a step soon after a resend waits a period from it", 10ms, true, 544ms, true},
        {"the fade's last step follows the step", 30ms, true, 574ms},
        {"after the last step the resend waits a quarter period more only", std::nullopt, true, 611500us},
    };
    for (const Step& step : steps) {
        if (step.frameAfter) {
            clock.advance(*step.frameAfter);
            if (step.fadeStep)
                pacer.fadeStepArrived();
            else
                pacer.frameArrived();
        }
        pacer.wait(kPeriod, true, step.resends);
        EXPECT_EQ(clock.now() - start, step.due) << step.name;
    }
}
} // namespace
