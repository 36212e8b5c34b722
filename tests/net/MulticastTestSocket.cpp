/*
 * Opens UDP sockets bound to the loopback interface's multicast traffic and turns each failed
 * setup call into an exception that names the step. One factory joins a group for reading, the
 * other picks the interface for sending, and both hand the descriptor to an object that closes it
 * on destruction. Reading waits in poll first, so a silent group ends in an empty result instead
 * of blocking the test.
 */
#include "MulticastTestSocket.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(what);
}

sockaddr_in socketAddress(const std::string& address, uint16_t port)
{
    // The port is converted to network byte order. inet_pton returns 1 only for a well-formed
    // dotted address, so a host name throws here.
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    check(inet_pton(AF_INET, address.c_str(), &result.sin_addr) == 1, "address");
    return result;
}

} // namespace

MulticastTestSocket MulticastTestSocket::receiver(const std::string& group, uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    check(fd >= 0, "socket");
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in address = socketAddress(group, port); // bound to the group: nothing else arrives
    check(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0, "bind");
    ip_mreqn request{};
    request.imr_multiaddr = address.sin_addr;
    request.imr_ifindex = int(if_nametoindex("lo"));
    check(setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) == 0, "join");
    return MulticastTestSocket(fd);
}

MulticastTestSocket MulticastTestSocket::sender()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    check(fd >= 0, "socket");
    // Without a chosen interface the routing table would decide where multicast leaves.
    ip_mreqn outgoing{};
    outgoing.imr_ifindex = int(if_nametoindex("lo"));
    check(setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &outgoing, sizeof outgoing) == 0, "interface");
    return MulticastTestSocket(fd);
}

MulticastTestSocket::MulticastTestSocket(MulticastTestSocket&& other) noexcept
    : fd_(other.fd_)
{
    // Leaves the source with no descriptor, so its destructor does not close the one now owned
    // here.
    other.fd_ = -1;
}

MulticastTestSocket::~MulticastTestSocket()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::optional<std::vector<uint8_t>> MulticastTestSocket::receive(int timeoutMilliseconds)
{
    pollfd readable{fd_, POLLIN, 0};
    // poll gives 0 on timeout and -1 on error; callers see both as no datagram.
    if (::poll(&readable, 1, timeoutMilliseconds) <= 0)
        return std::nullopt;
    std::vector<uint8_t> datagram(2048);
    const ssize_t size = ::recv(fd_, datagram.data(), datagram.size(), 0);
    if (size < 0)
        return std::nullopt;
    // Shrinks the buffer to what arrived. An empty datagram comes back as an empty vector, which
    // differs from nullopt.
    datagram.resize(std::size_t(size));
    return datagram;
}

std::vector<std::vector<uint8_t>> MulticastTestSocket::receiveUntilQuiet(int quietMilliseconds)
{
    std::vector<std::vector<uint8_t>> datagrams;
    // The quiet time starts anew with each datagram, so this returns only after the stream pauses
    // that long.
    while (auto datagram = receive(quietMilliseconds))
        datagrams.push_back(std::move(*datagram));
    return datagrams;
}

void MulticastTestSocket::sendTo(std::span<const uint8_t> datagram, const std::string& group, uint16_t port)
{
    const sockaddr_in address = socketAddress(group, port);
    check(
        ::sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address)
            == ssize_t(datagram.size()),
        "send");
}
