#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The fields of an "Authorization: Digest ..." request header as a login needs them (qop
// "auth", MD5), and whether they answer the server's challenge with a given password.
struct DigestCredentials {
    QByteArray userName;
    QByteArray realm;
    QByteArray nonce;
    QByteArray uri;
    QByteArray nc; // the request count as sent, eight hex digits
    quint64 count = 0; // the same as a number
    QByteArray cnonce;
    QByteArray response;

    // Nothing unless the header holds digest credentials with every field of such a login.
    static std::optional<DigestCredentials> parse(const QByteArray& header);
    // Whether `response` is what `password` makes for a request of `method` (RFC 7616's
    // computation with MD5 and qop "auth"). The realm and the URI are the header's own.
    bool answer(const QByteArray& method, const QString& password) const;
};
