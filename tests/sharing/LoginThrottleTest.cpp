#include "platform/http/LoginThrottle.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

namespace {
using Clock = LoginThrottle::Clock;
using std::chrono::seconds;

// Each failure comes from another address, as a guesser rotating its source would send them.
QString address(int i)
{
    return QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250 + 1);
}

TEST(LoginThrottleTest, FailuresFromAnyAddressCloseTheDoorForADoublingDelay)
{
    LoginThrottle throttle;
    const Clock::time_point start{};
    for (int i = 0; i < LoginThrottle::kFreeFailures; ++i) {
        throttle.recordFailure(address(i), start);
        EXPECT_FALSE(throttle.isLocked(start)) << i;
    }
    struct Step {
        seconds delay;
    };
    Clock::time_point now = start;
    int i = LoginThrottle::kFreeFailures;
    for (const Step step : {Step{seconds(1)}, Step{seconds(2)}, Step{seconds(4)}, Step{seconds(8)}}) {
        throttle.recordFailure(address(i++), now);
        EXPECT_TRUE(throttle.isLocked(now + step.delay - std::chrono::milliseconds(500))) << step.delay.count();
        EXPECT_FALSE(throttle.isLocked(now + step.delay)) << step.delay.count();
        now += step.delay;
    }
    for (; i < 40; ++i)
        throttle.recordFailure(address(i), now);
    EXPECT_TRUE(throttle.isLocked(now + LoginThrottle::kMaxDelay - seconds(1)));
    EXPECT_FALSE(throttle.isLocked(now + LoginThrottle::kMaxDelay)) << "the delay is capped";

    throttle.recordSuccess();
    EXPECT_FALSE(throttle.isLocked(now));
    throttle.recordFailure(address(0), now);
    EXPECT_FALSE(throttle.isLocked(now)) << "a success forgives the earlier failures";
}

TEST(LoginThrottleTest, AQuietSpellForgetsOldFailures)
{
    LoginThrottle throttle;
    Clock::time_point now{};
    for (int i = 0; i < LoginThrottle::kFreeFailures; ++i)
        throttle.recordFailure(address(i), now);
    now += LoginThrottle::kForgetAfter + seconds(1);
    throttle.recordFailure(address(99), now);
    EXPECT_FALSE(throttle.isLocked(now));
}

TEST(LoginThrottleTest, FailedLoginsAreLoggedAtMostOnceAnInterval)
{
    const LogCapture log;
    LoginThrottle throttle;
    Clock::time_point now{};
    for (int i = 0; i < 1000; ++i)
        throttle.recordFailure(address(i), now + std::chrono::milliseconds(i));
    QStringList lines = log.lines().filter("failed login");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("1 failed login(s), the last from 10.0.0.1")) << lines[0].toStdString();

    throttle.recordFailure(address(1000), now + LoginThrottle::kLogInterval);
    lines = log.lines().filter("failed login");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].contains("1000 failed login(s), the last from 10.0.4.1")) << lines[1].toStdString();
}
} // namespace
