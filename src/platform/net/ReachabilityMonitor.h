#pragma once

#include "platform/foundation/Topic.h"

#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;

// Watches whether the console's network interface ("en0") is usable. The status is 2 while
// it is up and running with an IPv4 address, else 0. While the notifier runs, a change of
// the status or of the interface's address posts `changedNotification` (sender: the
// monitor) on the main loop; the kernel's routing socket tells when to look again.
class ReachabilityMonitor : public QObject {
    Q_OBJECT
public:
    enum Status { NotReachable = 0, ReachableViaWiFi = 2 };
    static constexpr Topic<NoPayload> changedNotification{"kNetworkReachabilityChangedNotification"};

    // The shared monitor of the local network. Created and used on the main thread; the
    // status may be asked from any thread.
    static ReachabilityMonitor& reachabilityForLocalWiFi();

    ~ReachabilityMonitor() override;

    int currentReachabilityStatus() const;
    // False when the routing socket cannot be opened.
    bool startNotifier();
    void stopNotifier();

private:
    ReachabilityMonitor() = default;
    void routingSocketReadable();
    QString currentState() const;

    int routingSocket_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QString lastState_;
};
