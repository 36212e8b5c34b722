/*
 * Blocking IPv4 UDP socket whose waits are bounded by poll. The constructor opens and binds it,
 * and a failed bind shows as isOpen() returning false, so a test should ask before using the
 * socket. receiveAll is built on receive and calls it until its time is up.
 */
#include "UdpTestSocket.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
sockaddr_in socketAddress(const std::string& address, uint16_t port)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &result.sin_addr);
    return result;
}
} // namespace

UdpTestSocket::UdpTestSocket(const std::string& address, uint16_t port)
{
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Both options are set before bind, because address reuse is what lets the bind succeed on a
    // port the node also holds.
    const int on = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    const sockaddr_in local = socketAddress(address, port);
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd_);
        // Marks the socket as not open and keeps the destructor from closing the descriptor a
        // second time.
        fd_ = -1;
    }
}

UdpTestSocket::~UdpTestSocket()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool UdpTestSocket::sendTo(std::span<const uint8_t> datagram, const std::string& address, uint16_t port) const
{
    const sockaddr_in destination = socketAddress(address, port);
    return ::sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&destination),
               sizeof destination)
        == static_cast<ssize_t>(datagram.size());
}

std::optional<std::vector<uint8_t>> UdpTestSocket::receive(int timeoutMs) const
{
    pollfd waiting{fd_, POLLIN, 0};
    if (::poll(&waiting, 1, timeoutMs) <= 0)
        return std::nullopt;
    // Far larger than a full ArtDmx of 530 bytes; a datagram above 2048 bytes would be cut to that
    // size.
    std::vector<uint8_t> buffer(2048);
    const ssize_t length = ::recv(fd_, buffer.data(), buffer.size(), 0);
    if (length < 0)
        return std::nullopt;
    // A datagram of zero bytes comes back as an empty vector, distinct from the nullopt of a
    // timeout.
    buffer.resize(static_cast<size_t>(length));
    return buffer;
}

std::vector<std::vector<uint8_t>> UdpTestSocket::receiveAll(int timeoutMs) const
{
    std::vector<std::vector<uint8_t>> datagrams;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        // Each wait gets what is left of the total, so the call lasts about timeoutMs however many
        // datagrams arrive.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        if (auto datagram = receive(static_cast<int>(left.count())))
            datagrams.push_back(std::move(*datagram));
    }
    return datagrams;
}
