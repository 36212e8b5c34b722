#pragma once

#include <QString>

#include <chrono>
#include <optional>

// Slows down password guessing across every client address at once, so that rotating source
// addresses gains nothing: after a few free failures each further failed login closes the
// door to everyone for a delay that doubles, up to a cap; a success or a long quiet opens it.
// Failed logins are logged, at most one line per interval with the count since the last one.
// Time is passed in.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kFreeFailures = 5;
    static constexpr std::chrono::seconds kFirstDelay{1};
    static constexpr std::chrono::seconds kMaxDelay{300};
    static constexpr std::chrono::minutes kForgetAfter{15};
    static constexpr std::chrono::seconds kLogInterval{10};

    bool isLocked(Clock::time_point now) const { return now < lockedUntil_; }
    void recordFailure(const QString& client, Clock::time_point now);
    void recordSuccess();

private:
    void logFailure(const QString& client, Clock::time_point now);

    int failures_ = 0;
    Clock::time_point lastFailure_;
    Clock::time_point lockedUntil_;
    int unloggedFailures_ = 0;
    std::optional<Clock::time_point> lastLog_;
};
