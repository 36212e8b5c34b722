/*
 * Turns datagrams from one socket into calls on the shared monitor_. startInput opens the socket,
 * then starts both threads; readThread parses each received datagram and passes the result to
 * monitor_, while lostSourceThread sweeps its source lists for timeouts. Both threads poll
 * shouldTerminateInput_, and stopInput sets it, joins them and closes the socket last, so neither
 * thread is still using the socket when it closes.
 */
#include "net/sACNReceiver.h"

#include "net/E131Packet.h"
#include "net/ttimer.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ThreadStart.h"
#include "platform/net/UdpSocket.h"

#include <array>
#include <net/if.h>

namespace {

constexpr std::size_t kReceiveBufferSize = 1500;
constexpr int kReadPollMilliseconds = 100; // how soon the read thread notices a stop
constexpr auto kExpirationPeriod = std::chrono::milliseconds(20);

} // namespace

sACNReceiver::sACNReceiver(std::string interfaceName, Clock& clock)
    : sACNReceiver(std::move(interfaceName), clock, std::make_unique<UdpSocket>("sACN input"))
{
}

sACNReceiver::sACNReceiver(std::string interfaceName, Clock& clock, std::unique_ptr<DatagramSocket> socket)
    : interfaceName_(std::move(interfaceName))
    , clock_(clock)
    , socket_(std::move(socket))
{
}

sACNReceiver::~sACNReceiver()
{
    stopInput();
}

bool sACNReceiver::startInput()
{
    stopInput();
    Log::info("Listening for startcode 0 data on universes 1, 2, and 3.");
    if (!openSocket())
        return false;
    // Set before the threads start, because stopInput returns early while this is false and could
    // not clean up after a failed thread start. The terminate flag must be cleared before them
    // too: an earlier stop leaves it true, and new threads would exit at once.
    inputEnabled_ = true;
    shouldTerminateInput_ = false;
    lostSourceThread_ = ThreadStart::start("sACN lost source", [this] { lostSourceThread(); });
    readThread_ = ThreadStart::start("sACN read", [this] { readThread(); });
    if (!lostSourceThread_.joinable() || !readThread_.joinable()) {
        stopInput();
        return false;
    }
    Log::info("Hold last look time: %d ms. Listen mode: ALL.", holdLastLook_);
    return true;
}

bool sACNReceiver::openSocket()
{
    const unsigned interfaceIndex = if_nametoindex(interfaceName_.c_str());
    if (interfaceIndex == 0) {
        Log::warning("sACN: cannot receive on \"%s\": no such interface", interfaceName_.c_str());
        return false;
    }
    bool ok = socket_->open() && socket_->bind(E131::kPort, DatagramSocket::Sharing::SharedPort);
    // A failed open, bind or join ends the sequence; the close below then gives up the groups
    // already joined, so a failed start keeps no half-prepared socket.
    for (uint16_t universe = sACNSourceMonitor::kFirstUniverse; ok && universe <= sACNSourceMonitor::kLastUniverse;
         ++universe) {
        ok = socket_->joinGroup(E131::universeMulticastAddress(universe).ipv4(), interfaceIndex);
        if (ok)
            Log::info("Sampling started on universe %d.", universe);
    }
    if (!ok) {
        Log::warning("sACN: cannot receive on \"%s\"", interfaceName_.c_str());
        socket_->close();
    }
    return ok;
}

void sACNReceiver::stopInput()
{
    // startInput and the destructor call this without checking, so a receiver that is not running
    // must pass through untouched.
    if (!inputEnabled_)
        return;
    inputEnabled_ = false;
    shouldTerminateInput_ = true;
    if (readThread_.joinable())
        readThread_.join();
    if (lostSourceThread_.joinable())
        lostSourceThread_.join();
    socket_->close(); // and so leaves its groups
}

int32_t sACNReceiver::setUniversalHoldLastLook(int32_t milliseconds)
{
    // The cast folds both limits into one comparison: -1 becomes 4294967295, which is above
    // 65535000 and so is refused.
    if (uint32_t(milliseconds) > kMaxHoldLastLook)
        return -1;
    holdLastLook_ = milliseconds;
    return holdLastLook_;
}

void sACNReceiver::readThread()
{
    std::array<uint8_t, kReceiveBufferSize> buffer;
    while (!shouldTerminateInput_) {
        const DatagramSocket::ReceiveResult result = socket_->receive(buffer, kReadPollMilliseconds);
        if (result.status == DatagramSocket::ReceiveStatus::Failed)
            clock_.sleepFor(kReceiveFailurePause);
        if (result.status == DatagramSocket::ReceiveStatus::TooLong)
            drop(QStringLiteral("sACN datagram dropped: longer than %1 bytes").arg(buffer.size()));
        droppedLog_.flush();
        if (result.status != DatagramSocket::ReceiveStatus::Received)
            continue;
        const auto packet = E131::parsePacket(std::span(buffer.data(), result.length));
        if (!packet) {
            drop(QStringLiteral("Datagram of %1 bytes on the sACN port dropped: not sACN data").arg(result.length));
            continue;
        }
        // Parsing is done before the lock is taken, so lostSourceThread and withMonitor callers
        // wait only for the monitor's own work.
        std::lock_guard lock(mutex_);
        monitor_.receivePacket(*packet, now_ms(clock_));
    }
}

void sACNReceiver::drop(const QString& reason)
{
    ++dropped_;
    droppedLog_.warning(reason);
}

void sACNReceiver::lostSourceThread()
{
    while (!shouldTerminateInput_) {
        // Sleeps before locking, so the mutex is free between sweeps and the read thread is not
        // held up.
        clock_.sleepFor(kExpirationPeriod);
        std::lock_guard lock(mutex_);
        for (uint16_t universe = sACNSourceMonitor::kFirstUniverse; universe <= sACNSourceMonitor::kLastUniverse;
             ++universe)
            monitor_.checkSourceExpiration(universe, now_ms(clock_));
    }
}
