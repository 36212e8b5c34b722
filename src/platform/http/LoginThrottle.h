#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <optional>

// Keeps password guessing slow without ever locking the operator out. An address whose logins
// fail waits, after a few free failures, a delay that doubles with each further failure, and
// its logins are refused unchecked meanwhile. All addresses together get only so many failed
// checks a second: past that, addresses that failed recently wait too. An address with no
// recent failure is always checked, so that the right passcode from the operator's device gets
// in at once however hard others guess. Failures are forgotten after a quiet spell, and failed
// logins are logged at most one line per interval with the count since the last one. Time is
// passed in; not thread-safe.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kFreeFailures = 3;
    static constexpr std::chrono::seconds kFirstDelay{1};
    static constexpr std::chrono::seconds kMaxDelay{300};
    static constexpr std::chrono::minutes kForgetAfter{15};
    static constexpr int kFailedChecksPerSecond = 5;
    static constexpr int kFailedCheckBurst = 20;
    // Addresses remembered at most; past that the longest quiet is forgotten first.
    static constexpr qsizetype kMaxAddresses = 16384;
    static constexpr std::chrono::seconds kLogInterval{10};

    // Whether a login from `address` is checked now; if not, it is refused unchecked.
    bool mayCheck(const QString& address, Clock::time_point now);
    void recordFailure(const QString& address, Clock::time_point now);
    void recordSuccess(const QString& address);

private:
    struct Failures {
        int count = 0;
        Clock::time_point last;
        Clock::time_point waitUntil;
    };

    void refillBudget(Clock::time_point now);
    // The address's failures, unless a quiet spell has forgotten them.
    const Failures* recentFailures(const QString& address, Clock::time_point now);
    void forgetSome(Clock::time_point now);
    void logFailure(const QString& address, Clock::time_point now);

    QHash<QString, Failures> addresses_;
    double budget_ = kFailedCheckBurst;
    std::optional<Clock::time_point> budgetTime_;
    int unloggedFailures_ = 0;
    std::optional<Clock::time_point> lastLog_;
};
