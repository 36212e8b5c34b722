#include "platform/http/LoginThrottle.h"

#include "platform/foundation/Log.h"

#include <algorithm>

bool LoginThrottle::mayCheck(const QString& address, Clock::time_point now)
{
    refillBudget(now);
    const Failures* failures = recentFailures(address, now);
    const int count = failures ? failures->count : 0;
    if ((count > 0 || loggedIn_.contains(address)) && count < kFreeFailures)
        return true;
    return (!failures || now >= failures->waitUntil) && budget_ >= 1;
}

void LoginThrottle::recordFailure(const QString& address, Clock::time_point now)
{
    refillBudget(now);
    budget_ = std::max(budget_ - 1, 0.0);
    if (!recentFailures(address, now) && addresses_.size() >= kMaxAddresses)
        forgetSome(now);
    Failures& failures = addresses_[address];
    failures.last = now;
    if (++failures.count > kFreeFailures) {
        const int doublings = std::min(failures.count - kFreeFailures - 1, 16);
        failures.waitUntil = now + std::min<Clock::duration>(kFirstDelay * (1 << doublings), kMaxDelay);
    }
    logFailure(address, now);
}

void LoginThrottle::recordSuccess(const QString& address, Clock::time_point now)
{
    addresses_.remove(address);
    if (!loggedIn_.contains(address) && loggedIn_.size() >= kMaxLoggedIn)
        loggedIn_.erase(std::min_element(loggedIn_.cbegin(), loggedIn_.cend()));
    loggedIn_[address] = now;
}

void LoginThrottle::refillBudget(Clock::time_point now)
{
    if (budgetTime_ && now > *budgetTime_) {
        const double seconds = std::chrono::duration<double>(now - *budgetTime_).count();
        budget_ = std::min<double>(budget_ + seconds * kFailedChecksPerSecond, kFailedCheckBurst);
    }
    if (!budgetTime_ || now > *budgetTime_)
        budgetTime_ = now;
}

const LoginThrottle::Failures* LoginThrottle::recentFailures(const QString& address, Clock::time_point now)
{
    const auto found = addresses_.constFind(address);
    if (found == addresses_.cend())
        return nullptr;
    if (now - found->last > kForgetAfter) {
        addresses_.erase(found);
        return nullptr;
    }
    return &*found;
}

// Forgets every address quiet long enough, or else the one quiet longest.
void LoginThrottle::forgetSome(Clock::time_point now)
{
    addresses_.removeIf([now](const auto& entry) { return now - entry.value().last > kForgetAfter; });
    if (addresses_.size() < kMaxAddresses)
        return;
    const auto quietest = std::min_element(
        addresses_.cbegin(), addresses_.cend(), [](const Failures& a, const Failures& b) { return a.last < b.last; });
    addresses_.erase(quietest);
}

void LoginThrottle::logFailure(const QString& address, Clock::time_point now)
{
    ++unloggedFailures_;
    if (lastLog_ && now - *lastLog_ < kLogInterval)
        return;
    Log::warning(QStringLiteral("File server: %1 failed login(s), the last from %2")
                     .arg(unloggedFailures_)
                     .arg(address.isEmpty() ? QStringLiteral("an unknown address") : address));
    unloggedFailures_ = 0;
    lastLog_ = now;
}
