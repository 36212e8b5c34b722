/*
 * The constructor opens one socket, and each get() writes a request on it and reads up to the
 * blank line that ends the answer's head. A failed connection, send or read comes back as status
 * 0.
 */
#pragma once

// A blocking HTTP/1.1 connection from a loopback source address to a port on 127.0.0.1, for
// requests and answers without bodies (logins, challenges).
#include "LoopbackConnection.h"

#include <QByteArray>
#include <QtGlobal>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

class LoopbackHTTPConnection {
public:
    struct Answer {
        int status = 0; // 0: none came
        QByteArray head;
    };

    LoopbackHTTPConnection(quint16 port, in_addr_t source)
        : socket_(connectFromLoopback(source, port))
    {
        // Without this a server that never answers would block recv(), and the test, forever.
        const timeval timeout{kTimeoutSeconds, 0};
        ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }
    ~LoopbackHTTPConnection() { ::close(socket_); }
    LoopbackHTTPConnection(const LoopbackHTTPConnection&) = delete;
    LoopbackHTTPConnection& operator=(const LoopbackHTTPConnection&) = delete;

    Answer get(const QByteArray& path, const QByteArray& authorization = {})
    {
        QByteArray head = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        if (!authorization.isEmpty())
            head += "Authorization: " + authorization + "\r\n";
        head += "\r\n";
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that ends the process.
        if (::send(socket_, head.constData(), size_t(head.size()), MSG_NOSIGNAL) != head.size())
            return {};
        QByteArray answer;
        char buffer[1024];
        while (!answer.contains("\r\n\r\n")) {
            const ssize_t got = ::recv(socket_, buffer, sizeof buffer, 0);
            if (got <= 0)
                return {};
            answer.append(buffer, got);
        }
        // In "HTTP/1.1 401 Unauthorized" the code starts after nine characters, so mid(9, 3) gives
        // 401.
        return {answer.mid(9, 3).toInt(), answer.left(answer.indexOf("\r\n\r\n"))};
    }

private:
    static constexpr int kTimeoutSeconds = 30;
    const int socket_;
};
