#pragma once

// A request head sent in pieces over a while from one connection of its own, as a slow link
// sends it, and the status line of the answer.
#include "LoopbackConnection.h"

#include <QByteArray>
#include <QtGlobal>

#include <arpa/inet.h>
#include <chrono>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// The answer's status line ("HTTP/1.1 401 ..."), or what came of it when the connection was
// dropped (empty) or no answer came within `wait` after the head.
inline QByteArray statusOfHeadSentOver(quint16 port, in_addr_t source, std::chrono::milliseconds over,
    std::chrono::milliseconds wait, const QByteArray& head)
{
    constexpr int kPieces = 8;
    const int socket = connectFromLoopback(source, port);
    const qsizetype piece = (head.size() + kPieces - 1) / kPieces;
    for (qsizetype at = 0; at < head.size(); at += piece) {
        if (at > 0)
            std::this_thread::sleep_for(over / (kPieces - 1));
        ::send(socket, head.constData() + at, size_t(std::min(piece, head.size() - at)), MSG_NOSIGNAL);
    }
    QByteArray answer;
    pollfd readable{socket, POLLIN, 0};
    char buffer[256];
    while (!answer.contains("\r\n") && ::poll(&readable, 1, int(wait.count())) == 1) {
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        answer.append(buffer, got);
    }
    ::close(socket);
    return answer.left(answer.indexOf("\r\n"));
}
