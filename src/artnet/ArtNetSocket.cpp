/*
 * Wraps one IPv4 UDP socket for broadcast sending and for receiving in batches. open() must
 * succeed before sendTo() or receive() is of use; receive() waits once for data and then hands
 * queued datagrams to the handler one by one.
 */
#include "artnet/ArtNetSocket.h"

#include "artnet/ArtNetPacket.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>

ArtNetSocket::~ArtNetSocket()
{
    close();
}

bool ArtNetSocket::open(uint16_t port)
{
    // Opening again replaces the earlier socket, even when the new one then fails.
    close();
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const int on = 1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    // Address reuse has to be set before bind to affect it. The descriptor reaches fd_ only after
    // all three calls succeed.
    if (::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0
        || ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0
        || ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void ArtNetSocket::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    // Resetting to -1 makes a second close, such as the destructor's, do nothing.
    fd_ = -1;
}

bool ArtNetSocket::sendTo(std::span<const uint8_t> datagram, in_addr address, uint16_t port) const
{
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(port);
    destination.sin_addr = address;
    const ssize_t sent = ::sendto(fd_, datagram.data(), datagram.size(), MSG_NOSIGNAL,
        reinterpret_cast<const sockaddr*>(&destination), sizeof destination);
    return sent == static_cast<ssize_t>(datagram.size());
}

bool ArtNetSocket::receive(int timeoutMs, int limit, const Handler& handle) const
{
    pollfd waiting{fd_, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, timeoutMs);
    // An interrupting signal is no socket error; the caller simply tries again.
    if (ready < 0)
        return errno == EINTR;
    if (ready == 0)
        return true;
    // One byte more than the largest packet, so that a longer datagram is seen as such.
    std::array<uint8_t, ArtNet::largestPacket + 1> buffer;
    for (int count = 0; count < limit; ++count) {
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        // MSG_TRUNC returns the datagram's real length even when the buffer held less, and
        // MSG_DONTWAIT ends the loop once the queue is empty.
        const ssize_t length = ::recvfrom(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT | MSG_TRUNC,
            reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (length < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        if (static_cast<size_t>(length) <= ArtNet::largestPacket)
            handle(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(length)), from.sin_addr);
    }
    return true;
}
