#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/CoalescingQueue.h"
#include "platform/foundation/LifetimeGuard.h"
#include "platform/foundation/LogThrottle.h"
#include "platform/foundation/Topic.h"
#include "platform/net/DatagramSocket.h"
#include "platform/net/ServiceAdvertiser.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class QTXOSCBundle;
class Timer;
class QTXOSCMessage;

// The OSC input service. A thread of its own reads the OSC datagrams that arrive on a UDP
// port and parses each one; the main loop then posts the results on the default notification
// centre, every one in the order they came. It also advertises the port over mDNS so that OSC
// controllers can find the console. Nothing is ever sent back. OSC has no authentication, so
// a flood must not stall the console: the main loop takes everything that waits in one pass, at
// most once a frame, and a level (a fader, a colour, the master) still waiting gives way to a
// newer value of its address when only levels came between them; a press or a command is
// never merged or dropped, and no level merges across one (a mode change may make the newer
// level count for nothing). When the queue is full the reader waits for the main loop, leaving
// the rest in the socket, and says so once. Empty, too long and malformed datagrams are
// dropped; each kind of drop is logged at most once a second, with a count of the rest. Create, use and release it on
// the main thread.
class OSCClient {
public:
    // Object: std::shared_ptr<const QTXOSCMessage>, the message of one datagram.
    static constexpr Topic<std::shared_ptr<const QTXOSCMessage>> messageReadCompletionNotification{
        "OSCMessageReadCompletionNotification"};
    // Object: std::shared_ptr<const QTXOSCBundle>, the bundle of one datagram.
    static constexpr Topic<std::shared_ptr<const QTXOSCBundle>> bundleReadCompletionNotification{
        "OSCBundleReadCompletionNotification"};
    static const QString serviceType;
    static constexpr qsizetype kMaximumDatagramSize = 65504;
    // Messages (after merging; a bundle counts its messages) waiting for the main loop at most:
    // more than a frame's worth of a flood of 100,000 messages a second, so that only a stalled
    // main loop makes the reader wait.
    static constexpr std::size_t kQueueCapacity = 16384;
    // The main loop takes what waits at most this often, so that a flood merges in the queue
    // instead of running the console's handlers hundreds of times a second.
    static constexpr double kPostSpacingSeconds = 0.01;

    // Opens the input on port (1 to 65535) and advertises it. A port that is out of range or
    // cannot be bound is logged: the service then neither runs nor is advertised.
    explicit OSCClient(int port);
    OSCClient(int port, std::unique_ptr<DatagramSocket> socket);
    ~OSCClient();
    OSCClient(const OSCClient&) = delete;
    OSCClient& operator=(const OSCClient&) = delete;

    // How often, at most, the main loop takes what waits, asked at each take: the output's frame
    // period, so that a flood costs one run of the handlers a frame (kPostSpacingSeconds until
    // set). Main thread.
    void setPostSpacing(std::function<double()> seconds) { postSpacing_ = std::move(seconds); }

    // Whether datagrams are being read.
    bool isRunning() const { return socket_->isOpen(); }
    // Whether the service is being advertised (or publication is under way).
    bool isAdvertised() const { return netService_ != nullptr; }

    // "<device name> (Ostrella)", the name the input is advertised under.
    static QString serviceName(const QString& deviceName);

    // From the advertiser: publication failed, so the input closes and stays off until a new
    // service is created.
    void netServiceDidNotPublish(int error);
    // Advertising ended; input goes on.
    void netServiceDidStop();

private:
    // One parsed datagram: a message or a bundle.
    struct Parsed {
        std::shared_ptr<const QTXOSCMessage> message;
        std::shared_ptr<const QTXOSCBundle> bundle;
    };

    bool openSocket(quint16 port);
    void closeSocket();
    void readLoop();
    void readDatagram(std::vector<uint8_t>& buffer);
    static std::string mergeKey(const Parsed& parsed);
    void queue(const QByteArray& datagram);
    // Main thread: posts what waits, or waits for the spacing to pass.
    void postQueued();
    void schedulePost(double seconds);

    const std::unique_ptr<DatagramSocket> socket_;
    std::unique_ptr<ServiceAdvertiser> netService_;
    CoalescingQueue<Parsed> queue_{kQueueCapacity};
    LogThrottle malformedLog_;
    LogThrottle emptyLog_;
    LogThrottle tooLongLog_;
    std::function<double()> postSpacing_ = [] { return kPostSpacingSeconds; };
    std::shared_ptr<Timer> postTimer_;
    bool anyPosted_ = false;
    Clock::TimePoint lastPosted_{};
    std::thread reader_;
    std::atomic<bool> reading_ = false;
    // Posting queued for the main loop does nothing once the client is gone.
    LifetimeGuard lifetime_;
};
