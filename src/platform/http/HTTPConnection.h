#pragma once

#include "platform/http/HTTPResponse.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// One accepted TCP connection's answers to the server's questions. The server makes one
// connection object per TCP connection and calls it from one of its threads at a time (the head
// and body on a polling thread, the answer on a worker), one request at a time, for as many
// requests as the client sends on the connection.
class HTTPConnection {
public:
    virtual ~HTTPConnection() = default;

    // Which paths need a login (digest credentials for realm()).
    virtual bool isPasswordProtected(const QByteArray& uri) const = 0;
    virtual QString realm() const = 0;
    // The password of `user`, or nothing when that user cannot log in.
    virtual std::optional<QString> passwordForUser(const QString& user) const = 0;
    // Whether `method` is allowed at `uri`; any other is answered 405.
    virtual bool supportsMethod(const QByteArray& method, const QByteArray& uri) const
    {
        Q_UNUSED(uri);
        return method == "GET" || method == "HEAD";
    }

    // An authenticated request with a body: its size and target first, then its bytes piece
    // by piece.
    virtual void prepareForBodyWithSize(quint64 size, const QByteArray& uri)
    {
        Q_UNUSED(size);
        Q_UNUSED(uri);
    }
    virtual void processBodyData(QByteArrayView piece) { Q_UNUSED(piece); }

    // The answer to an authenticated request; `uri` is the request target as received
    // (percent escapes and query kept). `hadBody` says a body was passed to processBodyData.
    virtual HTTPResponse httpResponse(const QByteArray& method, const QByteArray& uri, bool hadBody) = 0;
};
