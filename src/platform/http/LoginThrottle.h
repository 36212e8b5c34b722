#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// Keeps password guessing slow without locking the operator out. All addresses together get
// only so many budgeted checks a second. An address that has not failed lately needs one for
// its check, so that guessing from ever new addresses is bounded too; one that logged in here
// before does not, so that the operator's device stays in. The last kNewcomerReserve of the
// budget are kept for newcomers, addresses neither failing nor refused lately: guessers that
// keep coming back cannot start on them, so a new device gets in while a pool of addresses
// guesses (guessers from ever new addresses still cannot be told from it). The reserve covers
// the free failures one budgeted check opens. An address with fewer than kFreeFailures recent
// failures is always checked, so that the operator who mistyped is answered however hard
// others guess; past that each further failure doubles a delay, and after it the address needs
// the budget again, unless it logged in here before: the operator's device that mistyped a few
// times waits for its own delay only, however hard others guess. Logins not checked are
// refused. Failures are forgotten after a quiet spell, and failed logins are logged at most one
// line per interval with the count since the last one. Time is passed in. Not thread-safe:
// asking, checking and recording belong under one lock, so that parallel tries cannot share one
// answer.
//
// Each budgeted check thus opens at most kFreeFailures wrong guesses: over t seconds at most
// kFreeFailures * (kFailedCheckBurst + kFailedChecksPerSecond * t) are checked (15 a second),
// besides, for each address that logged in, kFreeFailures a quiet spell and one after each of
// its doubling delays.
//
// The addresses that logged in are given at construction and can be read back, to be kept
// across runs of the server.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;
    // Tries an address gets checked with before its failures delay it.
    static constexpr int kFreeFailures = 3;
    static constexpr std::chrono::seconds kFirstDelay{1};
    static constexpr std::chrono::seconds kMaxDelay{300};
    static constexpr std::chrono::minutes kForgetAfter{15};
    static constexpr int kFailedChecksPerSecond = 5;
    static constexpr int kFailedCheckBurst = 20;
    static constexpr int kNewcomerReserve = 5;
    static_assert(kNewcomerReserve >= kFreeFailures);
    // How long a refusal makes an address count as a guesser that keeps coming back: less than
    // a person takes to try again.
    static constexpr std::chrono::seconds kRefusalMemory{1};
    // Addresses that logged in, remembered at most; past that the longest ago is forgotten.
    static constexpr qsizetype kMaxLoggedIn = 16;
    // Addresses remembered at most; past that the longest quiet is forgotten first.
    static constexpr qsizetype kMaxAddresses = 16384;
    static constexpr std::chrono::seconds kLogInterval{10};

    // Every address remembered was opened by a budgeted check within the last kFreeFailures
    // quiet spells, so a flood never makes the bound forget the operator's failures.
    static_assert(kFailedCheckBurst
            + kFailedChecksPerSecond * kFreeFailures
                * std::chrono::duration_cast<std::chrono::seconds>(kForgetAfter).count()
            + kMaxLoggedIn
        < kMaxAddresses);

    // `loggedIn`: addresses that logged in before, the longest ago first.
    explicit LoginThrottle(QStringList loggedIn = {});

    // Whether a login from `address` is checked now; if not, it is refused unchecked.
    bool mayCheck(const QString& address, Clock::time_point now);
    void recordFailure(const QString& address, Clock::time_point now);
    // How long the address's own doubling delay still runs (zero when it has none): a login
    // refused now is not checked before then.
    Clock::duration delayLeft(const QString& address, Clock::time_point now);
    // True when the addresses that logged in changed: `address` joined them, or logged in
    // again after another did and is now the latest.
    bool recordSuccess(const QString& address);
    // The addresses that logged in, the longest ago first.
    const QStringList& loggedIn() const { return loggedIn_; }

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
    bool wasRefusedLately(const QString& address, Clock::time_point now);
    void rememberRefusal(const QString& address, Clock::time_point now);

    QHash<QString, Failures> addresses_;
    QStringList loggedIn_;
    // The addresses refused unchecked in this interval of kRefusalMemory and the one before.
    QSet<QString> refused_;
    QSet<QString> refusedBefore_;
    Clock::time_point refusedSince_;
    double budget_ = kFailedCheckBurst;
    std::optional<Clock::time_point> budgetTime_;
    int unloggedFailures_ = 0;
    std::optional<Clock::time_point> lastLog_;
};
