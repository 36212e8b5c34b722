/*
 * Issues signed login nonces and decides whether a nonce may be used with a given request count.
 * issue() packs a serial and the time and appends a shortened HMAC-SHA256; use() checks that
 * signature through verify(), then the age, then the counts recorded for the serial. Nothing is
 * stored before a nonce's first use, and makeRoom() bounds what is stored after it.
 */
#include "platform/http/DigestNonces.h"

#include "platform/http/ConstantTimeEquals.h"

#include <QMessageAuthenticationCode>
#include <QtEndian>

#include <algorithm>

namespace {
constexpr qsizetype kFieldBytes = 16; // serial and time of issue, 8 bytes each
constexpr qsizetype kSignatureBytes = 16;

qint64 seconds(DigestNonces::Clock::time_point time)
{
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}
} // namespace

DigestNonces::DigestNonces(QByteArray secret, Clock::duration lifetime)
    : secret_(std::move(secret))
    , lifetime_(lifetime)
{
}

QByteArray DigestNonces::issue(Clock::time_point now)
{
    QByteArray fields(kFieldBytes, '\0');
    // Serials start at 1, so a forgottenThrough_ of 0 shuts out none.
    qToBigEndian(nextSerial_++, fields.data());
    qToBigEndian(quint64(seconds(now)), fields.data() + 8);
    return (fields + signature(fields)).toHex();
}

bool DigestNonces::use(const QByteArray& nonce, quint64 count, Clock::time_point now)
{
    const std::optional<Issued> issued = verify(nonce);
    // Without the serial test, a nonce forgotten by makeRoom() would look unused and its counts
    // would start afresh.
    if (!issued || !isLive(*issued, now) || issued->serial <= forgottenThrough_)
        return false;
    auto found = recorded_.find(issued->serial);
    if (found == recorded_.end()) {
        makeRoom(now);
        // The first count seen becomes the highest, whatever it is; lower ones that arrive later
        // can still be taken.
        recorded_.insert(issued->serial, Counts{issued->issuedAt, count, 0});
        return true;
    }
    Counts& counts = *found;
    if (count > counts.highest) {
        const quint64 shift = count - counts.highest;
        counts.seenBelow = shift >= kCountWindow ? 0 : (counts.seenBelow << shift) | (1ull << (shift - 1));
        counts.highest = count;
        return true;
    }
    const quint64 behind = counts.highest - count;
    if (behind == 0 || behind > kCountWindow)
        return false;
    // Count 5 under a highest of 8 is 3 behind and maps to bit 2, since 8 - 1 - 2 = 5.
    const quint64 bit = 1ull << (behind - 1);
    if (counts.seenBelow & bit)
        return false;
    counts.seenBelow |= bit;
    return true;
}

QByteArray DigestNonces::signature(const QByteArray& fields) const
{
    return QMessageAuthenticationCode::hash(fields, secret_, QCryptographicHash::Sha256).left(kSignatureBytes);
}

std::optional<DigestNonces::Issued> DigestNonces::verify(const QByteArray& nonce) const
{
    const QByteArray bytes = QByteArray::fromHex(nonce);
    // fromHex() skips characters that are not hex digits, so the text length is tested too: 64
    // characters for 32 bytes.
    if (nonce.size() != 2 * (kFieldBytes + kSignatureBytes) || bytes.size() != kFieldBytes + kSignatureBytes)
        return std::nullopt;
    const QByteArray fields = bytes.left(kFieldBytes);
    if (!constantTimeEquals(signature(fields), bytes.mid(kFieldBytes)))
        return std::nullopt;
    return Issued{qFromBigEndian<quint64>(fields.constData()), qint64(qFromBigEndian<quint64>(fields.constData() + 8))};
}

bool DigestNonces::isLive(const Issued& issued, Clock::time_point now) const
{
    // In whole seconds; a nonce exactly as old as the lifetime is still live.
    const qint64 age = seconds(now) - issued.issuedAt;
    return age >= 0 && age <= std::chrono::duration_cast<std::chrono::seconds>(lifetime_).count();
}

// Forgets the nonces past their lifetime, or else the one issued earliest.
void DigestNonces::makeRoom(Clock::time_point now)
{
    if (recorded_.size() < kMaxRecorded)
        return;
    // These need no mark in forgottenThrough_, because their age alone refuses them from now on.
    recorded_.removeIf([this, now](const auto& entry) { return !isLive({entry.key(), entry.value().issuedAt}, now); });
    if (recorded_.size() < kMaxRecorded)
        return;
    // Serials rise with each issue, so the smallest key is the earliest nonce. Raising
    // forgottenThrough_ to it also ends lower serials that were issued but not yet used.
    const auto earliest = std::min_element(recorded_.keyBegin(), recorded_.keyEnd());
    forgottenThrough_ = std::max(forgottenThrough_, *earliest);
    recorded_.remove(*earliest);
}
