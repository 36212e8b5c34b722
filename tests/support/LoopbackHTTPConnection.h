#pragma once

// A blocking HTTP/1.1 connection from a loopback source address to a port on 127.0.0.1, for
// requests and answers without bodies (logins, challenges).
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
        : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        const timeval timeout{kTimeoutSeconds, 0};
        ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = source;
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        server.sin_port = htons(port);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&from), sizeof from);
        ::connect(socket_, reinterpret_cast<sockaddr*>(&server), sizeof server);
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
        return {answer.mid(9, 3).toInt(), answer.left(answer.indexOf("\r\n\r\n"))};
    }

private:
    static constexpr int kTimeoutSeconds = 30;
    const int socket_;
};
