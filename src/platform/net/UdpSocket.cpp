/*
 * Owns one IPv4 UDP descriptor, from open() through binding and options to sending, receiving and
 * a Qt notifier for readable data. Endpoints are in host byte order here and are converted at the
 * system calls. A failed setup step is logged and returns false, while send and receive failures
 * also go to logs that report only the first of a run. close() ends the watch along with the
 * descriptor.
 */
#include "platform/net/UdpSocket.h"

#include "platform/foundation/Log.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Converts host byte order to network byte order: address 0x7F000001 becomes 127.0.0.1.
sockaddr_in socketAddress(DatagramSocket::Endpoint endpoint)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.port);
    address.sin_addr.s_addr = htonl(endpoint.address);
    return address;
}

// Must be called straight after the failing call, before anything else can change errno.
std::error_code lastError()
{
    return {errno, std::system_category()};
}

} // namespace

// Both logs are built from the member name_, since the parameter has been moved from. name_ must
// therefore be declared before them.
UdpSocket::UdpSocket(std::string name)
    : name_(std::move(name))
    , sendFailures_(name_ + " send")
    , receiveFailures_(name_ + " receive")
{
}

UdpSocket::~UdpSocket()
{
    close();
}

bool UdpSocket::open()
{
    // Opening again drops the old descriptor with its binding, options and group memberships,
    // which must all be set anew.
    close();
    descriptor_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (descriptor_ < 0)
        return setupFailed("cannot create a UDP socket");
    // Ends any run left from the earlier descriptor, so the first failure on this one is logged.
    sendFailures_.succeeded();
    receiveFailures_.succeeded();
    return true;
}

bool UdpSocket::bind(uint16_t port, Sharing sharing)
{
    const int on = 1;
    // The option has to be set before bind() to have an effect on it.
    if (sharing == Sharing::SharedPort && !setOption(SOL_SOCKET, SO_REUSEADDR, &on, sizeof on, "cannot share the port"))
        return false;
    const sockaddr_in address = socketAddress({INADDR_ANY, port});
    if (::bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        Log::warning("%s: UDP port %u could not be bound: %s", name_.c_str(), unsigned(port), std::strerror(errno));
        return false;
    }
    return true;
}

bool UdpSocket::enableBroadcast()
{
    const int on = 1;
    return setOption(SOL_SOCKET, SO_BROADCAST, &on, sizeof on, "cannot broadcast");
}

bool UdpSocket::setMulticastInterface(unsigned interfaceIndex, int timeToLive)
{
    // The interface is chosen by index and the address fields stay zero. Index 0 leaves the choice
    // to the system.
    ip_mreqn outgoing{};
    outgoing.imr_ifindex = int(interfaceIndex);
    return setOption(IPPROTO_IP, IP_MULTICAST_IF, &outgoing, sizeof outgoing, "cannot choose the multicast interface")
        && setOption(IPPROTO_IP, IP_MULTICAST_TTL, &timeToLive, sizeof timeToLive, "cannot set the multicast TTL");
}

bool UdpSocket::joinGroup(uint32_t group, unsigned interfaceIndex)
{
    ip_mreqn request{};
    request.imr_multiaddr.s_addr = htonl(group);
    request.imr_ifindex = int(interfaceIndex);
    return setOption(IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request, "cannot join a multicast group");
}

void UdpSocket::close()
{
    stopWatching();
    if (descriptor_ >= 0)
        ::close(descriptor_);
    // Makes a second close() do nothing and lets receive() recognise a closed socket.
    descriptor_ = -1;
}

std::error_code UdpSocket::sendTo(std::span<const uint8_t> datagram, Endpoint destination)
{
    const sockaddr_in address = socketAddress(destination);
    const ssize_t sent = ::sendto(descriptor_, datagram.data(), datagram.size(), MSG_NOSIGNAL,
        reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (sent == ssize_t(datagram.size())) {
        sendFailures_.succeeded();
        return {};
    }
    // A short count sets no errno, so it gets an error code of its own.
    const std::error_code error = sent < 0 ? lastError() : std::make_error_code(std::errc::message_size);
    sendFailures_.failed(error);
    return error;
}

DatagramSocket::ReceiveResult UdpSocket::receive(std::span<uint8_t> buffer, int timeoutMs)
{
    // poll() ignores negative descriptors and would report a time-out here, which would hide that
    // the socket is closed.
    if (descriptor_ < 0)
        return receiveFailed(std::make_error_code(std::errc::bad_file_descriptor));
    pollfd readable{descriptor_, POLLIN, 0};
    const int ready = ::poll(&readable, 1, timeoutMs);
    if (ready < 0 && errno != EINTR)
        return receiveFailed(lastError());
    // A time-out and an interrupted wait both come here. They return the default result and end a
    // run of failures.
    if (ready <= 0) {
        receiveFailures_.succeeded();
        return {};
    }
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    // MSG_TRUNC makes the result the datagram's whole length, so that a cut one is seen.
    const ssize_t length = ::recvfrom(descriptor_, buffer.data(), buffer.size(), MSG_DONTWAIT | MSG_TRUNC,
        reinterpret_cast<sockaddr*>(&from), &fromLength);
    // The datagram can be gone although poll() announced it, for example when its checksum was
    // bad. MSG_DONTWAIT keeps the call from blocking then, and this counts as nothing received.
    if (length < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return {};
        return receiveFailed(lastError());
    }
    receiveFailures_.succeeded();
    ReceiveResult result;
    // With a 512-byte buffer, a datagram of 600 bytes gives TooLong and length 600, though only
    // 512 bytes were stored. Callers must check the status before using the length on the buffer.
    result.status = std::size_t(length) > buffer.size() ? ReceiveStatus::TooLong : ReceiveStatus::Received;
    result.length = std::size_t(length);
    result.from = {ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)};
    return result;
}

void UdpSocket::watchReadable(std::function<void()> handler)
{
    // A new handler replaces the old one, and an empty handler just ends the watch.
    stopWatching();
    if (!handler || descriptor_ < 0)
        return;
    notifier_ = new QSocketNotifier(descriptor_, QSocketNotifier::Read);
    // A copy runs, because the handler may end this socket's owner.
    QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [handler = std::move(handler)] {
        const std::function<void()> run = handler;
        run();
    });
}

void UdpSocket::stopWatching()
{
    // No read may be delivered for a closed (and perhaps reused) descriptor. The notifier may
    // be the one whose signal is running now: delete it later.
    if (!notifier_)
        return;
    notifier_->setEnabled(false);
    QObject::disconnect(notifier_, nullptr, nullptr, nullptr);
    // deleteLater() needs Qt's event loop; with no application object left, the notifier is
    // deleted directly.
    if (QCoreApplication::instance())
        notifier_->deleteLater();
    else
        delete notifier_;
    notifier_ = nullptr;
}

bool UdpSocket::setOption(int level, int option, const void* value, unsigned size, const char* what)
{
    // setupFailed() returns false, so the whole is true on success, and false with a warning
    // otherwise.
    return ::setsockopt(descriptor_, level, option, value, socklen_t(size)) == 0 || setupFailed(what);
}

// Reads errno, so it must directly follow the call that failed.
bool UdpSocket::setupFailed(const char* what)
{
    Log::warning("%s: %s: %s", name_.c_str(), what, std::strerror(errno));
    return false;
}

DatagramSocket::ReceiveResult UdpSocket::receiveFailed(std::error_code error)
{
    receiveFailures_.failed(error);
    ReceiveResult result;
    result.status = ReceiveStatus::Failed;
    result.error = error;
    return result;
}
