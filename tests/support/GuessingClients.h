#pragma once

// Password guessers from a pool of loopback addresses (127.0.1.1 on): each guess a new
// connection from the next address of a thread's share, answering a challenge of the server
// with a wrong password. Runs for `duration` or until destroyed; counts the answers by status.
#include "DigestAuthorization.h"
#include "LoopbackHTTPConnection.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

class GuessingClients {
public:
    GuessingClients(quint16 port, int addresses, int threads, std::chrono::seconds duration)
        : until_(Clock::now() + duration)
    {
        for (int thread = 0; thread < threads; ++thread)
            threads_.emplace_back([this, port, addresses, threads, thread] { run(port, addresses, threads, thread); });
    }
    ~GuessingClients()
    {
        stop_ = true;
        for (std::thread& thread : threads_)
            thread.join();
    }
    GuessingClients(const GuessingClients&) = delete;
    GuessingClients& operator=(const GuessingClients&) = delete;

    int checked() const { return checked_; } // wrong guesses answered 401
    int refused() const { return refused_; } // guesses refused unchecked (429)
    bool running() const { return !stop_ && Clock::now() < until_; }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr char kPath[] = "/list?type=docs";

    static in_addr_t address(int index) { return htonl((127u << 24) | (1u << 8) | unsigned(index + 1)); }

    void run(quint16 port, int addresses, int threads, int thread)
    {
        QByteArray nonce = nonceOf(LoopbackHTTPConnection(port, address(thread)).get(kPath).head);
        for (int guess = 0; running(); ++guess) {
            const int index = (thread + guess * threads) % addresses;
            const LoopbackHTTPConnection::Answer answer
                = LoopbackHTTPConnection(port, address(index))
                      .get(kPath, digestAuthorization(nonce, "GET", kPath, "wrong guess", guess + 1));
            if (answer.status == 401) {
                ++checked_;
                nonce = nonceOf(answer.head);
            } else if (answer.status == 429) {
                ++refused_;
            }
        }
    }

    const Clock::time_point until_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> checked_ = 0;
    std::atomic<int> refused_ = 0;
    std::vector<std::thread> threads_;
};
