#pragma once

#include "net/sACNSourceMonitor.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/LogThrottle.h"
#include "platform/net/DatagramSocket.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// Receive side for E1.31 data on universes 1 to 3, a console monitor: it joins the three
// multicast groups on the chosen interface, reads on one thread and expires sources on
// another, and logs what it finds. The source lists have one lock shared by both threads.
class sACNReceiver {
public:
    static constexpr int32_t kDefaultHoldLastLook = 1000; // ms
    static constexpr uint32_t kMaxHoldLastLook = 65535000; // ms
    // How long the read thread rests after a failed receive, so that a socket that keeps
    // failing cannot keep a processor busy.
    static constexpr auto kReceiveFailurePause = std::chrono::milliseconds(100);

    explicit sACNReceiver(std::string interfaceName, Clock& clock = Clock::steady());
    sACNReceiver(std::string interfaceName, Clock& clock, std::unique_ptr<DatagramSocket> socket);
    ~sACNReceiver();
    sACNReceiver(const sACNReceiver&) = delete;
    sACNReceiver& operator=(const sACNReceiver&) = delete;

    // False (and logged) when the socket cannot be made, bound or joined to the groups.
    bool startInput();
    void stopInput();
    bool isInputEnabled() const { return inputEnabled_; }

    // The stored value, or -1 (nothing stored) for one above the limit or below zero.
    int32_t setUniversalHoldLastLook(int32_t milliseconds);
    int32_t universalHoldLastLook() const { return holdLastLook_; }

    // Datagrams read and dropped: too long, or not sACN data the monitor uses. A flood of
    // them is logged at most once a second, with the count.
    uint64_t droppedDatagrams() const { return dropped_; }

    // Runs `f` with the monitor under the lock (for reading its state).
    template <typename F> auto withMonitor(F&& f) const
    {
        std::lock_guard lock(mutex_);
        return f(monitor_);
    }

private:
    bool openSocket();
    void readThread();
    void lostSourceThread();
    void drop(const QString& reason);

    const std::string interfaceName_;
    Clock& clock_;
    const std::unique_ptr<DatagramSocket> socket_;
    int32_t holdLastLook_ = kDefaultHoldLastLook;
    bool inputEnabled_ = false;

    mutable std::mutex mutex_; // guards monitor_
    sACNSourceMonitor monitor_;
    std::atomic<bool> shouldTerminateInput_ = false;
    std::thread readThread_;
    std::thread lostSourceThread_;
    LogThrottle droppedLog_{clock_};
    std::atomic<uint64_t> dropped_ = 0;
};
