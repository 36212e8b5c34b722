#pragma once

#include <QByteArray>
#include <QHash>

#include <chrono>
#include <cstdint>
#include <optional>

// The server's digest nonces. Each challenge gets a nonce of its own, carrying a serial number
// and its time of issue signed with a secret of this run, so the server verifies a nonce without
// having kept it: requests without the password, however many, cannot push out anyone's nonce.
// Only a nonce that has opened a login is recorded, with the request counts used under it, so a
// replayed request is turned away. A nonce past its lifetime, of an earlier run, or used with a
// count seen before is not live: the client is asked to log in again under a fresh one. Time is
// passed in. Not thread-safe.
class DigestNonces {
public:
    using Clock = std::chrono::steady_clock;
    // Nonces that opened logins, recorded at most; past that the earliest issued is forgotten
    // (and then no longer live).
    static constexpr qsizetype kMaxRecorded = 4096;
    // How far behind the highest count a request may come and still be taken (parallel requests
    // of one client arrive out of order).
    static constexpr quint64 kCountWindow = 64;

    DigestNonces(QByteArray secret, Clock::duration lifetime);

    QByteArray issue(Clock::time_point now);
    // Whether `nonce` is live for a request with count `count`; if so, the count is recorded as used.
    bool use(const QByteArray& nonce, quint64 count, Clock::time_point now);

private:
    struct Issued {
        quint64 serial = 0;
        qint64 issuedAt = 0; // seconds on the clock
    };
    struct Counts {
        qint64 issuedAt = 0;
        quint64 highest = 0;
        quint64 seenBelow = 0; // bit n: highest - 1 - n was used
    };

    QByteArray signature(const QByteArray& fields) const;
    // The serial and time of a nonce this run issued, if it is one.
    std::optional<Issued> verify(const QByteArray& nonce) const;
    bool isLive(const Issued& issued, Clock::time_point now) const;
    void makeRoom(Clock::time_point now);

    const QByteArray secret_;
    const Clock::duration lifetime_;
    quint64 nextSerial_ = 1;
    QHash<quint64, Counts> recorded_;
    // Serials up to this one were forgotten to make room: none of them is live any more.
    quint64 forgottenThrough_ = 0;
};
