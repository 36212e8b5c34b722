/*
 * Drives a login throttle through invented time: the calls that depend on time are given a time
 * point, so a minute of guessing runs without waiting. The tests ask whether an address may be
 * checked and then record a failure or a success. They tell two limits apart: the delay that
 * belongs to one address, and the budget of failed checks that addresses share. Further tests
 * cover the bounded list of devices that logged in, the forgetting of old failures and the rate of
 * log lines.
 */
#include "platform/http/LoginThrottle.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

namespace {
using Clock = LoginThrottle::Clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Lies outside the range address() makes, so the guessers' failures are never recorded against it
// by accident.
const QString kOperator = QStringLiteral("192.168.1.20");

// Gives each i used here its own address by using 250 values of the last octet: 0 ends in 0.1, 249
// in 0.250, 250 in 1.1 and 1000 in 4.1.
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
    // Each failure beyond the free ones starts a delay twice the last. Time moves on by exactly
    // that delay, so the next round begins at the first moment the guesser is checked again; after
    // the four rounds 1 + 2 + 4 + 8 = 15 seconds have passed.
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
    // The last of the 30 failures was a second before now, so a capped delay ends at now +
    // kMaxDelay - 1 s: the first probe falls a second before that, the second a second after.
    EXPECT_FALSE(throttle.mayCheck(guesser, now + LoginThrottle::kMaxDelay - seconds(2)));
    EXPECT_TRUE(throttle.mayCheck(guesser, now + LoginThrottle::kMaxDelay)) << "the delay is capped";

    throttle.recordSuccess(guesser);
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
    throttle.recordSuccess(device);
    ASSERT_TRUE(throttle.mayCheck(kOperator, start));
    throttle.recordFailure(kOperator, start);

    constexpr auto kStorm = seconds(60);
    constexpr int kAddresses = 10000;
    int checks = 0;
    int attempt = 0;
    // 60000 attempts over 10000 addresses bring each address back every 10 seconds, six times in
    // all.
    for (auto now = start; now < start + kStorm; now += milliseconds(1), ++attempt) {
        const QString guesser = address(attempt % kAddresses);
        if (throttle.mayCheck(guesser, now)) {
            throttle.recordFailure(guesser, now);
            ++checks;
        }
        if (attempt % 1000 == 999) {
            EXPECT_TRUE(throttle.mayCheck(kOperator, now)) << attempt;
            EXPECT_TRUE(throttle.mayCheck(device, now)) << attempt;
            // This address is just past the pool, so it has no failures of its own and only the
            // shared budget can refuse it.
            EXPECT_FALSE(throttle.mayCheck(address(kAddresses), now)) << attempt;
        }
    }
    const int budgeted = LoginThrottle::kFailedCheckBurst + LoginThrottle::kFailedChecksPerSecond * int(kStorm.count());
    EXPECT_LE(checks, LoginThrottle::kFreeFailures * budgeted);
}

// The operator's device mistyped a few times, then guessing from fresh addresses spends the
// budget for a minute: the device waits for its own doubling delay only, not for the budget.
TEST(LoginThrottleTest, ADeviceThatLoggedInBeforeAndMistypedWaitsOnlyItsOwnDelayWhileOthersGuess)
{
    const QString device = QStringLiteral("192.168.1.21");
    LoginThrottle throttle({device});
    const Clock::time_point start{};
    for (int i = 0; i <= LoginThrottle::kFreeFailures; ++i) {
        ASSERT_TRUE(throttle.mayCheck(device, start)) << i;
        throttle.recordFailure(device, start);
    }
    ASSERT_FALSE(throttle.mayCheck(device, start)) << "its first delay";
    int attempt = 0;
    for (auto now = start; now < start + seconds(60); now += milliseconds(1), ++attempt) {
        const QString guesser = address(attempt % 10000);
        if (throttle.mayCheck(guesser, now))
            throttle.recordFailure(guesser, now);
        // The probe at attempt 0 is left out because the first delay still runs then; at attempt
        // 1000 it has just ended.
        if (attempt % 1000 == 0 && attempt > 0) {
            ASSERT_FALSE(throttle.mayCheck(address(10000), now)) << "the budget is spent";
            EXPECT_TRUE(throttle.mayCheck(device, now)) << attempt;
        }
    }
    // The second failure past the free ones doubles the delay to two seconds: refused at 61,
    // checked at 62.
    throttle.recordFailure(device, start + seconds(60));
    EXPECT_FALSE(throttle.mayCheck(device, start + seconds(61))) << "its next failure doubles its delay";
    EXPECT_TRUE(throttle.mayCheck(device, start + seconds(62)));
}

// A pool of addresses guesses at a thousand a second for a minute: each new device is checked
// the first time it tries, even one refused a moment ago once it tries again as a person would.
TEST(LoginThrottleTest, ANewDeviceIsCheckedWhileAPoolOfAddressesKeepsGuessing)
{
    LoginThrottle throttle;
    const Clock::time_point start{};
    constexpr int kPool = 200;
    int checks = 0;
    int newDevices = 0;
    for (auto now = start; now < start + seconds(60); now += milliseconds(1)) {
        const QString guesser = address(int((now - start) / milliseconds(1)) % kPool);
        if (throttle.mayCheck(guesser, now)) {
            throttle.recordFailure(guesser, now);
            ++checks;
        }
        // After the first five seconds, each multiple of three brings a new device: 6, 9, up to
        // 57, which makes 18 of them.
        if (now >= start + seconds(5) && (now - start) % seconds(3) == Clock::duration::zero()) {
            const QString device = address(kPool + newDevices++);
            EXPECT_TRUE(throttle.mayCheck(device, now)) << newDevices;
            EXPECT_TRUE(throttle.recordSuccess(device));
        }
    }
    EXPECT_LE(checks, LoginThrottle::kFreeFailures * (LoginThrottle::kFailedCheckBurst + 5 * 60));

    const Clock::time_point later = start + seconds(61);
    const QString refused = address(999);
    for (int i = 0; i < LoginThrottle::kFailedCheckBurst; ++i)
        throttle.recordFailure(address(1000 + i), later);
    EXPECT_FALSE(throttle.mayCheck(refused, later)) << "the budget is spent";
    EXPECT_FALSE(throttle.mayCheck(refused, later + milliseconds(1100))) << "refused lately, it waits like the pool";
    EXPECT_TRUE(throttle.mayCheck(refused, later + seconds(3))) << "a person trying again is a newcomer again";
}

// The devices that logged in before (kept across runs by the server) are checked while others
// spend the budget; what is kept changes when a device joins them or comes back after another.
TEST(LoginThrottleTest, DevicesThatLoggedInBeforeAreCheckedAtOnce)
{
    const QString device = QStringLiteral("192.168.1.21");
    QStringList stored{device};
    // Ends up one longer than the bound, with device last. The last entry is the latest login, so
    // the constructor drops the first, address(5000 + kMaxLoggedIn - 1).
    for (int i = 0; i < LoginThrottle::kMaxLoggedIn; ++i)
        stored.prepend(address(5000 + i));
    LoginThrottle throttle(stored);
    EXPECT_EQ(throttle.loggedIn().size(), LoginThrottle::kMaxLoggedIn)
        << "the longest ago beyond the bound are dropped";
    const Clock::time_point now{};
    for (int i = 0; i < LoginThrottle::kFailedCheckBurst; ++i)
        throttle.recordFailure(address(i), now);
    EXPECT_TRUE(throttle.mayCheck(device, now));
    // False because device is already the latest, so there is nothing new to keep.
    EXPECT_FALSE(throttle.recordSuccess(device));
    EXPECT_TRUE(throttle.recordSuccess(kOperator));
    EXPECT_EQ(throttle.loggedIn().last(), kOperator);
    EXPECT_FALSE(throttle.loggedIn().contains(address(5000 + LoginThrottle::kMaxLoggedIn - 2)));
    EXPECT_TRUE(throttle.recordSuccess(device));
    EXPECT_EQ(throttle.loggedIn().last(), device);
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
        // Each of these failures is later than the operator's, by a microsecond or more, so the
        // operator's entry is the oldest when the bound is reached.
        for (int i = 0; i < c.others; ++i)
            throttle.recordFailure(address(i), start + std::chrono::microseconds(i + 1));
        // In the second case half a second is still within the first delay, so only forgetting can
        // let the operator through.
        EXPECT_TRUE(throttle.mayCheck(kOperator, start + c.later)) << c.name;
    }
}

TEST(LoginThrottleTest, FailedLoginsAreLoggedAtMostOnceAnInterval)
{
    const LogCapture log;
    LoginThrottle throttle;
    Clock::time_point now{};
    // The first failure is logged at once with a count of 1; the other 999 are only counted.
    for (int i = 0; i < 1000; ++i)
        throttle.recordFailure(address(i), now + milliseconds(i));
    QStringList lines = log.lines().filter("failed login");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("1 failed login(s), the last from 10.0.0.1")) << lines[0].toStdString();

    // Reports the 999 held back plus itself, hence 1000, and names its own address.
    throttle.recordFailure(address(1000), now + LoginThrottle::kLogInterval);
    lines = log.lines().filter("failed login");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].contains("1000 failed login(s), the last from 10.0.4.1")) << lines[1].toStdString();
}
} // namespace
