/*
 * Listens on a netlink socket for link and IPv4 address changes, and at each wake-up compares a
 * text form of the chosen interface's state with the last one seen. A notification goes out only
 * when the two differ. The status query reads the interface list directly and works without the
 * notifier.
 */
#include "platform/net/ReachabilityMonitor.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInterfaces.h"

#include <QSocketNotifier>

#include <array>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

ReachabilityMonitor& ReachabilityMonitor::reachabilityForLocalWiFi()
{
    static ReachabilityMonitor monitor;
    return monitor;
}

ReachabilityMonitor::~ReachabilityMonitor()
{
    stopNotifier();
}

int ReachabilityMonitor::currentReachabilityStatus() const
{
    const std::optional<IPv4Interface> network = chosenIPv4Interface();
    return network && network->isRunning ? ReachableViaWiFi : NotReachable;
}

QString ReachabilityMonitor::currentState() const
{
    const std::optional<IPv4Interface> network = chosenIPv4Interface();
    if (!network || !network->isRunning)
        return {};
    // The address goes in as its raw number, since the text is only compared. An unusable network
    // gives an empty text, so going down counts as a change too.
    return QStringLiteral("%1 %2").arg(network->name).arg(network->address.s_addr);
}

bool ReachabilityMonitor::startNotifier()
{
    if (notifier_)
        return true;
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (fd < 0)
        return false;
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    local.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd);
        return false;
    }
    routingSocket_ = fd;
    // Taken after bind(), so a change from here on also leaves a message waiting on the socket.
    lastState_ = currentState();
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &ReachabilityMonitor::routingSocketReadable);
    return true;
}

void ReachabilityMonitor::stopNotifier()
{
    // The notifier must go before the descriptor it watches is closed.
    notifier_.reset();
    if (routingSocket_ >= 0)
        ::close(routingSocket_);
    routingSocket_ = -1;
}

void ReachabilityMonitor::routingSocketReadable()
{
    // The messages only say that something changed; the interface list says what.
    std::array<char, 8192> buffer;
    // Empties the queue, so that a burst of messages leads to one comparison.
    while (::recv(routingSocket_, buffer.data(), buffer.size(), MSG_DONTWAIT) > 0) {}
    const QString state = currentState();
    if (state == lastState_)
        return;
    lastState_ = state;
    NotificationCenter::defaultCenter().post(changedNotification, {}, this);
}
