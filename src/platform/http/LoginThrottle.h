#pragma once

#include <QString>

#include <chrono>
#include <map>

// Slows down password guessing: a client whose logins failed too often within a short window
// is turned away for a while without its credentials being checked. Time is passed in.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kMaxFailures = 10;
    static constexpr std::chrono::seconds kWindow{60};
    static constexpr std::chrono::seconds kLockout{60};

    bool isLocked(const QString& client, Clock::time_point now);
    void recordFailure(const QString& client, Clock::time_point now);
    void recordSuccess(const QString& client);

private:
    struct Record {
        int failures = 0;
        Clock::time_point windowStart;
        Clock::time_point lockedUntil;
    };
    void forgetExpired(Clock::time_point now);

    std::map<QString, Record> clients_;
};
