/*
 * Sends packets through one socket that open ties to an interface and close releases. Because open
 * closes first, it can be called again to change the interface, and a failed open leaves the
 * socket closed. A failed send is counted and reported as false, without a retry.
 */
#include "net/sACNStreamServer.h"

#include "platform/foundation/Log.h"
#include "platform/net/UdpSocket.h"

#include <net/if.h>

sACNStreamServer::sACNStreamServer()
    : sACNStreamServer(std::make_unique<UdpSocket>("sACN"))
{
}

sACNStreamServer::sACNStreamServer(std::unique_ptr<DatagramSocket> socket)
    : socket_(std::move(socket))
{
}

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
    if (socket_->open() && socket_->setMulticastInterface(interfaceIndex, kMulticastTTL))
        return true;
    socket_->close();
    return false;
}

void sACNStreamServer::close()
{
    socket_->close();
}

bool sACNStreamServer::send(std::span<const uint8_t> packet, const CIPAddr& destination)
{
    const std::error_code error = socket_->sendTo(packet, {destination.ipv4(), destination.port()});
    if (error)
        ++sendErrors_;
    return !error;
}
