#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QRegularExpression>

// An "Authorization" header value with digest credentials (MD5, qop "auth") of the user
// "Ostrella" for the file server's realm, as a browser answers a challenge.
inline QByteArray digestAuthorization(const QByteArray& nonce, const QByteArray& method, const QByteArray& path,
    const QByteArray& password, int count = 1)
{
    const auto md5
        = [](const QByteArray& text) { return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex(); };
    const QByteArray realm = "Ostrella File Browser";
    const QByteArray nc = QByteArray::number(count, 16).rightJustified(8, '0');
    const QByteArray response = md5(md5("Ostrella:" + realm + ":" + password) + ":" + nonce + ":" + nc
        + ":c0ffee:auth:" + md5(method + ":" + path));
    return "Digest username=\"Ostrella\", realm=\"" + realm + "\", nonce=\"" + nonce + "\", uri=\"" + path
        + "\", qop=auth, nc=" + nc + ", cnonce=\"c0ffee\", response=\"" + response + "\"";
}

// The nonce of a challenge (the value of a "WWW-Authenticate" header, or a whole answer head).
inline QByteArray nonceOf(const QByteArray& challenge)
{
    static const QRegularExpression nonce(QStringLiteral("nonce=\"([^\"]*)\""));
    return nonce.match(QString::fromLatin1(challenge)).captured(1).toLatin1();
}
