/*
 * A single background thread owns all the sockets: run() walks a fixed table of slots in passes,
 * and tend() opens an empty slot or looks after an open one. The test's thread sees only the
 * atomic counters, and the destructor stops the passes and waits for the thread. The function at
 * the end counts threads in the whole process, so the one started here is included.
 */
#pragma once

// Connections from many loopback addresses (127.0.3.1 on), each having sent only the start of
// a request head and adding a byte of it every `trickle`; a connection the server drops is
// opened again at once.
#include <QFile>
#include <QtGlobal>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

class SlowClients {
public:
    SlowClients(quint16 port, int addresses, int perAddress, std::chrono::milliseconds trickle)
        : trickle_(trickle)
        , thread_([this, port, addresses, perAddress] { run(port, addresses, perAddress); })
    {
    }
    ~SlowClients()
    {
        stop_ = true;
        thread_.join();
    }
    SlowClients(const SlowClients&) = delete;
    SlowClients& operator=(const SlowClients&) = delete;

    // Goes up when a drop is noticed; the slot itself is opened again on the next pass.
    int reopened() const { return reopened_; }
    int open() const { return open_; }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kPass = std::chrono::milliseconds(20);

    struct Slot {
        in_addr_t source = 0;
        int socket = -1;
        Clock::time_point lastByte;
    };

    void run(quint16 port, int addresses, int perAddress)
    {
        std::vector<Slot> connections(size_t(addresses * perAddress));
        for (size_t i = 0; i < connections.size(); ++i)
            connections[i].source = htonl((127u << 24) | (3u << 8) | (unsigned(i) / unsigned(perAddress) + 1));
        while (!stop_) {
            for (Slot& slot : connections)
                tend(slot, port);
            std::this_thread::sleep_for(kPass);
        }
        for (const Slot& slot : connections)
            ::close(slot.socket);
    }

    void tend(Slot& slot, quint16 port)
    {
        char byte = 0;
        if (slot.socket >= 0) {
            // Asks without blocking or consuming data: 0 means the server closed the connection,
            // EAGAIN that it is open and quiet.
            const ssize_t got = ::recv(slot.socket, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
            if (got == 0 || (got < 0 && errno != EAGAIN)) {
                ::close(slot.socket);
                slot.socket = -1;
                --open_;
                ++reopened_;
            } else if (Clock::now() - slot.lastByte > trickle_) {
                ::send(slot.socket, "X", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                slot.lastByte = Clock::now();
            }
            return;
        }
        // The socket is bound before it connects, so the server sees the slot's own address. The
        // 39 bytes sent end after the Host line without the closing blank line, so the head stays
        // unfinished and each later byte only lengthens it.
        slot.socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in source{};
        source.sin_family = AF_INET;
        source.sin_addr.s_addr = slot.source;
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        server.sin_port = htons(port);
        ::bind(slot.socket, reinterpret_cast<sockaddr*>(&source), sizeof source);
        ::connect(slot.socket, reinterpret_cast<sockaddr*>(&server), sizeof server);
        ::send(slot.socket, "GET /list?type=docs HTTP/1.1\r\nHost: x\r\n", 39, MSG_NOSIGNAL | MSG_DONTWAIT);
        slot.lastByte = Clock::now();
        ++open_;
    }

    const std::chrono::milliseconds trickle_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> reopened_ = 0;
    std::atomic<int> open_ = 0;
    // Declared last because members are initialised in this order: the thread starts at once and
    // uses the fields above.
    std::thread thread_;
};

// The threads this process runs now, as the kernel counts them.
inline int threadsOfThisProcess()
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    // "Threads:" is eight characters, so a line with a tab and 7 after it gives 7.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("Threads:"))
            return line.mid(8).trimmed().toInt();
    return 0;
}
