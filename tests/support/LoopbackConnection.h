#pragma once

#include <QtGlobal>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

// A TCP connection to a port on loopback; -1 when it cannot be made.
inline int connectToLoopback(quint16 port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    server.sin_port = htons(port);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

// A TCP connection from the loopback address `source` to a port on 127.0.0.1. The socket is
// returned whether or not it connected: a refused connection shows when it is used.
inline int connectFromLoopback(in_addr_t source, quint16 port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = source;
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    server.sin_port = htons(port);
    ::bind(socket, reinterpret_cast<sockaddr*>(&from), sizeof from);
    ::connect(socket, reinterpret_cast<sockaddr*>(&server), sizeof server);
    return socket;
}
