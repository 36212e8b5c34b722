#include "net/sACNReceiver.h"

#include "net/E131Packet.h"
#include "net/ttimer.h"
#include "platform/foundation/Log.h"

#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::size_t kReceiveBufferSize = 1500;
constexpr int kReadPollMilliseconds = 100; // how soon the read thread notices a stop
constexpr auto kExpirationPeriod = std::chrono::milliseconds(20);

ip_mreqn membership(uint16_t universe, unsigned interfaceIndex)
{
    ip_mreqn request{};
    request.imr_multiaddr.s_addr = htonl(E131::universeMulticastAddress(universe).ipv4());
    request.imr_ifindex = int(interfaceIndex);
    return request;
}

} // namespace

sACNReceiver::sACNReceiver(std::string interfaceName, Clock& clock)
    : interfaceName_(std::move(interfaceName))
    , clock_(clock)
{
}

sACNReceiver::~sACNReceiver()
{
    stopInput();
}

bool sACNReceiver::startInput()
{
    stopInput();
    Log::info("Listening for startcode 0 data on universes 1, 2, and 3.\n  Press any key to stop");
    if (!openSocket())
        return false;
    inputEnabled_ = true;
    shouldTerminateInput_ = false;
    lostSourceThread_ = std::thread(&sACNReceiver::lostSourceThread, this);
    readThread_ = std::thread(&sACNReceiver::readThread, this);
    Log::info("Hold last look time: %d ms. Listen mode: ALL.", holdLastLook_);
    return true;
}

bool sACNReceiver::openSocket()
{
    const unsigned interfaceIndex = if_nametoindex(interfaceName_.c_str());
    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(E131::kPort);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    bool ok = interfaceIndex != 0 && socket_ >= 0
        && setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0
        && ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    for (uint16_t universe = sACNSourceMonitor::kFirstUniverse; ok && universe <= sACNSourceMonitor::kLastUniverse;
         ++universe) {
        const ip_mreqn request = membership(universe, interfaceIndex);
        ok = setsockopt(socket_, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) == 0;
        if (ok)
            Log::info("\nSampling started on universe %d.\n", universe);
    }
    if (!ok) {
        Log::warning("sACN: cannot receive on \"%s\": %s", interfaceName_.c_str(),
            interfaceIndex == 0 ? "no such interface" : std::strerror(errno));
        closeSocket();
    }
    return ok;
}

void sACNReceiver::closeSocket()
{
    if (socket_ >= 0)
        ::close(socket_); // closing the socket leaves its groups
    socket_ = -1;
}

void sACNReceiver::stopInput()
{
    if (!inputEnabled_)
        return;
    inputEnabled_ = false;
    shouldTerminateInput_ = true;
    readThread_.join();
    lostSourceThread_.join();
    closeSocket();
}

int32_t sACNReceiver::setUniversalHoldLastLook(int32_t milliseconds)
{
    if (uint32_t(milliseconds) > kMaxHoldLastLook)
        return -1;
    holdLastLook_ = milliseconds;
    return holdLastLook_;
}

void sACNReceiver::readThread()
{
    std::array<uint8_t, kReceiveBufferSize> buffer;
    pollfd readable{ socket_, POLLIN, 0 };
    while (!shouldTerminateInput_) {
        if (::poll(&readable, 1, kReadPollMilliseconds) <= 0)
            continue;
        const ssize_t received = ::recv(socket_, buffer.data(), buffer.size(), 0);
        if (received <= 0)
            continue;
        std::lock_guard lock(mutex_);
        monitor_.receivePacket(std::span(buffer.data(), std::size_t(received)), now_ms(clock_));
    }
}

void sACNReceiver::lostSourceThread()
{
    while (!shouldTerminateInput_) {
        clock_.sleepFor(kExpirationPeriod);
        std::lock_guard lock(mutex_);
        for (uint16_t universe = sACNSourceMonitor::kFirstUniverse; universe <= sACNSourceMonitor::kLastUniverse;
             ++universe)
            monitor_.checkSourceExpiration(universe, now_ms(clock_));
    }
}
