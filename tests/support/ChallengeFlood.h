#pragma once

// Connections from a few loopback addresses (127.0.7.1 on), each asking for ever new URIs
// without credentials over one kept-alive connection; a connection the server closes is opened
// again. Ends after `limit` requests or `duration`, whichever comes first, or when destroyed.
#include "LoopbackHTTPConnection.h"

#include <QByteArray>
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

class ChallengeFlood {
public:
    ChallengeFlood(quint16 port, int addresses, int perAddress, int limit, std::chrono::seconds duration)
        : limit_(limit)
        , until_(Clock::now() + duration)
    {
        for (int i = 0; i < addresses * perAddress; ++i) {
            const in_addr_t source = htonl((127u << 24) | (7u << 8) | unsigned(i / perAddress + 1));
            threads_.emplace_back([this, port, source, i] { run(port, source, i); });
        }
    }
    ~ChallengeFlood()
    {
        stop_ = true;
        for (std::thread& thread : threads_)
            thread.join();
    }
    ChallengeFlood(const ChallengeFlood&) = delete;
    ChallengeFlood& operator=(const ChallengeFlood&) = delete;

    int challenges() const { return challenges_; }

private:
    using Clock = std::chrono::steady_clock;

    bool running() const { return !stop_ && sent_ < limit_ && Clock::now() < until_; }

    void run(quint16 port, in_addr_t source, int connection)
    {
        std::unique_ptr<LoopbackHTTPConnection> open;
        for (int request = 0; running(); ++request) {
            if (!open)
                open = std::make_unique<LoopbackHTTPConnection>(port, source);
            ++sent_;
            const LoopbackHTTPConnection::Answer answer
                = open->get("/flood/" + QByteArray::number(connection) + "/" + QByteArray::number(request));
            if (answer.status == 401)
                ++challenges_;
            if (answer.status == 0)
                open.reset();
        }
    }

    const int limit_;
    const Clock::time_point until_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> sent_ = 0;
    std::atomic<int> challenges_ = 0;
    std::vector<std::thread> threads_;
};
