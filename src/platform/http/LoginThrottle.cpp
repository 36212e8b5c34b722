#include "platform/http/LoginThrottle.h"

bool LoginThrottle::isLocked(const QString& client, Clock::time_point now)
{
    forgetExpired(now);
    const auto found = clients_.find(client);
    return found != clients_.end() && now < found->second.lockedUntil;
}

void LoginThrottle::recordFailure(const QString& client, Clock::time_point now)
{
    Record& record = clients_[client];
    if (record.failures == 0 || now - record.windowStart > kWindow) {
        record.failures = 0;
        record.windowStart = now;
    }
    if (++record.failures >= kMaxFailures)
        record.lockedUntil = now + kLockout;
}

void LoginThrottle::recordSuccess(const QString& client)
{
    clients_.erase(client);
}

// Keeps the table small when many clients fail once and never come back.
void LoginThrottle::forgetExpired(Clock::time_point now)
{
    std::erase_if(clients_, [now](const auto& entry) {
        const Record& record = entry.second;
        return now >= record.lockedUntil && now - record.windowStart > kWindow;
    });
}
