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
    };
    for (const Step& step : steps) {
        if (step.frameAfter) {
            clock.advance(*step.frameAfter);
            pacer.frameArrived();
        }
        pacer.wait(kPeriod, true, step.resends);
        EXPECT_EQ(clock.now() - start, step.due) << step.name;
    }
}
} // namespace
