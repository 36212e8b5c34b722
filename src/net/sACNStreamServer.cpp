#include "net/sACNStreamServer.h"

#include "platform/foundation/Log.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

sACNStreamServer::~sACNStreamServer()
{
    close();
}

bool sACNStreamServer::open(const std::string& interfaceName)
{
    close();
    const unsigned interfaceIndex = if_nametoindex(interfaceName.c_str());
    if (interfaceIndex == 0) {
        Log::warning("sACN: no network interface \"%s\"", interfaceName.c_str());
        return false;
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Log::warning("sACN: cannot create a UDP socket: %s", std::strerror(errno));
        return false;
    }
    ip_mreqn outgoing{};
    outgoing.imr_ifindex = int(interfaceIndex);
    const int ttl = kMulticastTTL;
    if (setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &outgoing, sizeof outgoing) != 0
        || setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, sizeof ttl) != 0) {
        Log::warning("sACN: cannot send multicast through \"%s\": %s", interfaceName.c_str(), std::strerror(errno));
        ::close(fd);
        return false;
    }
    msocket_ = fd;
    failing_ = false;
    return true;
}

void sACNStreamServer::close()
{
    if (msocket_ >= 0)
        ::close(msocket_);
    msocket_ = -1;
}

bool sACNStreamServer::send(std::span<const uint8_t> packet, const CIPAddr& destination)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(destination.port());
    address.sin_addr.s_addr = htonl(destination.ipv4());
    const ssize_t sent = ::sendto(msocket_, packet.data(), packet.size(), 0,
        reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (sent == ssize_t(packet.size())) {
        failing_ = false;
        return true;
    }
    const uint64_t errors = ++sendErrors_;
    if (!failing_)
        Log::warning("sACN: sending failed (%s); %llu failed sends so far", sent < 0 ? std::strerror(errno) : "short send",
            static_cast<unsigned long long>(errors));
    failing_ = true;
    return false;
}
