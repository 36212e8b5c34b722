#include "platform/http/LoginThrottle.h"

#include "platform/foundation/Log.h"

#include <algorithm>

void LoginThrottle::recordFailure(const QString& client, Clock::time_point now)
{
    if (failures_ > 0 && now - lastFailure_ > kForgetAfter)
        failures_ = 0;
    lastFailure_ = now;
    if (++failures_ > kFreeFailures) {
        const int doublings = std::min(failures_ - kFreeFailures - 1, 16);
        const auto delay = std::min<Clock::duration>(kFirstDelay * (1 << doublings), kMaxDelay);
        lockedUntil_ = now + delay;
    }
    logFailure(client, now);
}

void LoginThrottle::recordSuccess()
{
    failures_ = 0;
    lockedUntil_ = {};
}

void LoginThrottle::logFailure(const QString& client, Clock::time_point now)
{
    ++unloggedFailures_;
    if (lastLog_ && now - *lastLog_ < kLogInterval)
        return;
    Log::warning(
        QStringLiteral("File server: %1 failed login(s), the last from %2; logins wait %3 s")
            .arg(unloggedFailures_)
            .arg(client.isEmpty() ? QStringLiteral("an unknown address") : client)
            .arg(std::chrono::duration_cast<std::chrono::seconds>(std::max(lockedUntil_ - now, Clock::duration{}))
                     .count()));
    unloggedFailures_ = 0;
    lastLog_ = now;
}
