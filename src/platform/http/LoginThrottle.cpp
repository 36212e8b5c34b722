/*
 * Decides which logins get their password checked, from a budget shared by all addresses and a
 * failure record for each. The caller asks mayCheck first and reports the outcome afterwards
 * through recordFailure or recordSuccess. Asking reserves nothing: only recordFailure takes from
 * the budget, so a correct password costs none.
 */
#include "platform/http/LoginThrottle.h"

#include "platform/foundation/Log.h"

#include <algorithm>

// Keeps the end of the list, which holds the latest logins: of 20 addresses given, mid(4) leaves
// the last 16.
LoginThrottle::LoginThrottle(QStringList loggedIn)
    : loggedIn_(loggedIn.mid(std::max<qsizetype>(loggedIn.size() - kMaxLoggedIn, 0)))
{
}

bool LoginThrottle::mayCheck(const QString& address, Clock::time_point now)
{
    refillBudget(now);
    const Failures* failures = recentFailures(address, now);
    const int count = failures ? failures->count : 0;
    const bool known = loggedIn_.contains(address);
    // A count above zero means the first check has already been let through, so the remaining free
    // tries skip the budget.
    if ((count > 0 || known) && count < kFreeFailures)
        return true;
    // At exactly kFreeFailures waitUntil is still the clock's epoch, so the fourth try has no
    // delay, but an address that never logged in needs a budget of 6.
    if (failures)
        return now >= failures->waitUntil && (known || budget_ >= 1 + kNewcomerReserve);
    // Only addresses with neither failures nor an earlier login get here.
    if (budget_ >= (wasRefusedLately(address, now) ? 1 + kNewcomerReserve : 1))
        return true;
    rememberRefusal(address, now);
    return false;
}

void LoginThrottle::recordFailure(const QString& address, Clock::time_point now)
{
    refillBudget(now);
    // Free failures are charged too; stopping at zero keeps them from building a debt that
    // newcomers would wait out.
    budget_ = std::max(budget_ - 1, 0.0);
    // The lookup also erases a stale record, so the count below starts again from zero.
    if (!recentFailures(address, now) && addresses_.size() >= kMaxAddresses)
        forgetSome(now);
    Failures& failures = addresses_[address];
    failures.last = now;
    if (++failures.count > kFreeFailures) {
        // The 4th failure waits 1 s, the 5th 2 s, the 12th 256 s, and the 13th is cut from 512 s
        // to 300 s. Capping the doublings at 16 keeps the shift in range.
        const int doublings = std::min(failures.count - kFreeFailures - 1, 16);
        failures.waitUntil = now + std::min<Clock::duration>(kFirstDelay * (1 << doublings), kMaxDelay);
    }
    logFailure(address, now);
}

LoginThrottle::Clock::duration LoginThrottle::delayLeft(const QString& address, Clock::time_point now)
{
    const Failures* failures = recentFailures(address, now);
    return failures && failures->waitUntil > now ? failures->waitUntil - now : Clock::duration::zero();
}

bool LoginThrottle::recordSuccess(const QString& address)
{
    addresses_.remove(address);
    if (!loggedIn_.isEmpty() && loggedIn_.last() == address)
        return false;
    const bool joined = !loggedIn_.removeOne(address);
    // Only a new address can make the list longer; one logging in again has just been taken out.
    if (joined && loggedIn_.size() >= kMaxLoggedIn)
        loggedIn_.removeFirst();
    loggedIn_.append(address);
    return true;
}

void LoginThrottle::refillBudget(Clock::time_point now)
{
    // An earlier time than the last one neither refills nor moves budgetTime_ back, so no interval
    // is credited twice.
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
    // The returned pointer leads into addresses_ and holds only until that hash is next changed.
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
    // The failure stays counted and is reported by the first failure after the interval.
    if (lastLog_ && now - *lastLog_ < kLogInterval)
        return;
    Log::warning(QStringLiteral("File server: %1 failed login(s), the last from %2")
                     .arg(unloggedFailures_)
                     .arg(address.isEmpty() ? QStringLiteral("an unknown address") : address));
    unloggedFailures_ = 0;
    lastLog_ = now;
}

bool LoginThrottle::wasRefusedLately(const QString& address, Clock::time_point now)
{
    if (now - refusedSince_ >= 2 * kRefusalMemory) {
        refused_.clear();
        refusedBefore_.clear();
    }
    return refused_.contains(address) || refusedBefore_.contains(address);
}

// Kept in two sets of at most kMaxAddresses, the older dropped whole as the next fills or ages.
void LoginThrottle::rememberRefusal(const QString& address, Clock::time_point now)
{
    // A set between one and two intervals old becomes the older one; beyond that it is dropped. A
    // refusal is thus remembered for at least kRefusalMemory unless a set fills first.
    if (now - refusedSince_ >= kRefusalMemory || refused_.size() >= kMaxAddresses) {
        refusedBefore_ = now - refusedSince_ >= 2 * kRefusalMemory ? QSet<QString>() : std::move(refused_);
        refused_.clear();
        refusedSince_ = now;
    }
    refused_.insert(address);
}
