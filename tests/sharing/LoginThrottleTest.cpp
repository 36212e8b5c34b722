#include "platform/http/LoginThrottle.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

namespace {
using Clock = LoginThrottle::Clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

const QString kOperator = QStringLiteral("192.168.1.20");

QString address(int i)
{
    return QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250 + 1);
}

TEST(LoginThrottleTest, AnAddressThatKeepsFailingWaitsADoublingDelayAndOnlyItWaits)
{
    LoginThrottle throttle;
    const QString guesser = address(0);
    Clock::time_point now{};
    for (int i = 0; i < LoginThrottle::kFreeFailures; ++i) {
        ASSERT_TRUE(throttle.mayCheck(guesser, now)) << i;
        throttle.recordFailure(guesser, now);
    }
    for (const seconds delay : {seconds(1), seconds(2), seconds(4), seconds(8)}) {
        ASSERT_TRUE(throttle.mayCheck(guesser, now)) << delay.count();
        throttle.recordFailure(guesser, now);
        EXPECT_FALSE(throttle.mayCheck(guesser, now + delay - milliseconds(500))) << delay.count();
        EXPECT_TRUE(throttle.mayCheck(kOperator, now + delay - milliseconds(500))) << "others are checked";
        now += delay;
    }
    for (int i = 0; i < 30; ++i) {
        throttle.recordFailure(guesser, now);
        now += seconds(1);
    }
    EXPECT_FALSE(throttle.mayCheck(guesser, now + LoginThrottle::kMaxDelay - seconds(2)));
    EXPECT_TRUE(throttle.mayCheck(guesser, now + LoginThrottle::kMaxDelay)) << "the delay is capped";

    throttle.recordSuccess(guesser, now);
    throttle.recordFailure(guesser, now);
    EXPECT_TRUE(throttle.mayCheck(guesser, now)) << "a success forgives the earlier failures";
}

// A minute of guessing at a thousand a second, from addresses that each come back often:
// the operator who mistyped once and the device that logged in before are checked all along,
// a new address waits for the budget, and the wrong guesses checked stay within the bound.
TEST(LoginThrottleTest, GuessingFromFreshAddressesIsBoundedAndNeverKeepsTheOperatorOut)
{
    LoginThrottle throttle;
    const Clock::time_point start{};
    const QString device = QStringLiteral("192.168.1.21");
    throttle.recordSuccess(device, start);
    ASSERT_TRUE(throttle.mayCheck(kOperator, start));
    throttle.recordFailure(kOperator, start);

    constexpr auto kStorm = seconds(60);
    constexpr int kAddresses = 10000;
    int checks = 0;
    int attempt = 0;
    for (auto now = start; now < start + kStorm; now += milliseconds(1), ++attempt) {
        const QString guesser = address(attempt % kAddresses);
        if (throttle.mayCheck(guesser, now)) {
            throttle.recordFailure(guesser, now);
            ++checks;
        }
        if (attempt % 1000 == 999) {
            EXPECT_TRUE(throttle.mayCheck(kOperator, now)) << attempt;
            EXPECT_TRUE(throttle.mayCheck(device, now)) << attempt;
            EXPECT_FALSE(throttle.mayCheck(address(kAddresses), now)) << attempt;
        }
    }
    const int budgeted = LoginThrottle::kFailedCheckBurst + LoginThrottle::kFailedChecksPerSecond * int(kStorm.count());
    EXPECT_LE(checks, LoginThrottle::kFreeFailures * budgeted);
}

TEST(LoginThrottleTest, QuietSpellsAndTheAddressBoundForgetFailures)
{
    struct Case {
        const char* name;
        int others;
        Clock::duration later;
    };
    const Case cases[] = {
        {"a quiet spell", 0, LoginThrottle::kForgetAfter + seconds(1)},
        {"the address bound", int(LoginThrottle::kMaxAddresses), milliseconds(500)},
    };
    for (const Case& c : cases) {
        LoginThrottle throttle;
        const Clock::time_point start{};
        for (int i = 0; i <= LoginThrottle::kFreeFailures; ++i)
            throttle.recordFailure(kOperator, start);
        ASSERT_FALSE(throttle.mayCheck(kOperator, start)) << c.name;
        for (int i = 0; i < c.others; ++i)
            throttle.recordFailure(address(i), start + std::chrono::microseconds(i + 1));
        EXPECT_TRUE(throttle.mayCheck(kOperator, start + c.later)) << c.name;
    }
}

TEST(LoginThrottleTest, FailedLoginsAreLoggedAtMostOnceAnInterval)
{
    const LogCapture log;
    LoginThrottle throttle;
    Clock::time_point now{};
    for (int i = 0; i < 1000; ++i)
        throttle.recordFailure(address(i), now + milliseconds(i));
    QStringList lines = log.lines().filter("failed login");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("1 failed login(s), the last from 10.0.0.1")) << lines[0].toStdString();

    throttle.recordFailure(address(1000), now + LoginThrottle::kLogInterval);
    lines = log.lines().filter("failed login");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].contains("1000 failed login(s), the last from 10.0.4.1")) << lines[1].toStdString();
}
} // namespace
