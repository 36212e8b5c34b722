/*
 * Reads OSC datagrams from a UDP socket on a thread of its own, parses them and posts the results
 * on the main thread. The two threads meet in queue_: the reader waits for room, reads and pushes,
 * and a push that finds the queue empty asks the main thread for a posting pass. That pass takes
 * everything waiting, or arms a timer when the last one was too recent. The port is bound before
 * the reader starts, and the reader is joined before the socket closes, so the order of steps in
 * openSocket() and closeSocket() matters.
 */
#include "remote/OSCClient.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ThreadStart.h"
#include "platform/foundation/Timer.h"
#include "platform/net/DeviceName.h"
#include "platform/net/UdpSocket.h"
#include "remote/OSCAddressSpace.h"
#include "remote/QTXOSCBundle.h"
#include "remote/QTXOSCMessage.h"
#include "remote/QTXOSCPacket.h"

#include <algorithm>

const QString OSCClient::serviceType = QStringLiteral("_osc._udp");

namespace {
constexpr int kHighestPort = 65535;
// How soon the reader notices that it is to stop.
constexpr int kReadPollMilliseconds = 100;
} // namespace

OSCClient::OSCClient(int port)
    : OSCClient(port, std::make_unique<UdpSocket>("OSC input"))
{
}

OSCClient::OSCClient(int port, std::unique_ptr<DatagramSocket> socket)
    : socket_(std::move(socket))
{
    if (port < 1 || port > kHighestPort) {
        Log::warning("OSC input not started: port %d is not between 1 and %d", port, kHighestPort);
        return;
    }
    if (!openSocket(quint16(port)))
        return;
    // Advertised only once the port is bound and the reader runs, so that a controller which finds
    // the service finds it listening.
    netService_
        = std::make_unique<ServiceAdvertiser>(serviceType, serviceName(DeviceName::userVisible()), quint16(port),
            ServiceAdvertiser::Delegate{
                [this](int error) { netServiceDidNotPublish(error); },
                [this] { netServiceDidStop(); },
            });
    if (!netService_->publish())
        netService_.reset();
}

OSCClient::~OSCClient()
{
    if (postTimer_)
        postTimer_->invalidate();
    // Joins the reader while the queue and logs it uses still exist; a std::thread destroyed while
    // joinable would terminate the process.
    closeSocket();
}

QString OSCClient::serviceName(const QString& deviceName)
{
    return QStringLiteral("%1 (Ostrella)").arg(DeviceName::forServices(deviceName));
}

void OSCClient::netServiceDidNotPublish(int error)
{
    Log::warning("OSC input closed: its service could not be advertised (error %d)", error);
    closeSocket();
    netService_.reset();
}

void OSCClient::netServiceDidStop()
{
    netService_.reset();
}

bool OSCClient::openSocket(quint16 port)
{
    if (!socket_->open() || !socket_->bind(port, DatagramSocket::Sharing::Exclusive)) {
        socket_->close();
        return false;
    }
    // Set before the thread starts, because readLoop() tests it first and would otherwise end at
    // once.
    reading_ = true;
    reader_ = ThreadStart::start("OSC read", [this] { readLoop(); });
    if (reader_.joinable())
        return true;
    reading_ = false;
    socket_->close();
    return false;
}

// The reader ends before the socket closes under it.
void OSCClient::closeSocket()
{
    // The reader sees this at its next loop test. One pass may wait 100 ms for room and then 100
    // ms for a datagram, so the join can block for about 200 ms.
    reading_ = false;
    if (reader_.joinable())
        reader_.join();
    socket_->close();
}

void OSCClient::readLoop()
{
    std::vector<uint8_t> buffer(static_cast<std::size_t>(kMaximumDatagramSize));
    bool waiting = false;
    while (reading_) {
        const bool room = queue_.waitForRoom(std::chrono::milliseconds(kReadPollMilliseconds));
        if (room)
            readDatagram(buffer);
        else if (!waiting)
            Log::warning("OSC input waits: %zu messages wait for the console", kQueueCapacity);
        waiting = !room;
        for (LogThrottle* log : {&malformedLog_, &emptyLog_, &tooLongLog_})
            log->flush();
    }
}

void OSCClient::readDatagram(std::vector<uint8_t>& buffer)
{
    const DatagramSocket::ReceiveResult result = socket_->receive(buffer, kReadPollMilliseconds);
    if (result.status == DatagramSocket::ReceiveStatus::TooLong)
        tooLongLog_.warning(QStringLiteral("UDP datagram of %1 bytes dropped: longer than %2 bytes")
                                .arg(result.length)
                                .arg(kMaximumDatagramSize));
    else if (result.status == DatagramSocket::ReceiveStatus::Received && result.length == 0)
        emptyLog_.warning(QStringLiteral("Empty UDP datagram dropped"));
    else if (result.status == DatagramSocket::ReceiveStatus::Received)
        queue(QByteArray(reinterpret_cast<const char*>(buffer.data()), qsizetype(result.length)));
}

// A level's key is its address and how many values it carries, so that a newer value stands
// for an older one only where it sets all the older one set.
std::string OSCClient::mergeKey(const Parsed& parsed)
{
    if (!parsed.message || !OSCAddressSpace::setsALevel(*parsed.message))
        return {};
    // An x and y pair sent to /tracks/1/xy gets the key "/tracks/1/xy 2" and a lone x
    // "/tracks/1/xy 1", so the lone x cannot replace a waiting pair and lose its y.
    return QStringLiteral("%1 %2")
        .arg(parsed.message->addressString())
        .arg(parsed.message->numberOfArguments())
        .toStdString();
}

void OSCClient::queue(const QByteArray& datagram)
{
    QString rejection;
    const QTXOSCPacket packet(datagram, rejection);
    Parsed parsed{packet.messageContent(), packet.bundleContent()};
    if (!parsed.message && !parsed.bundle) {
        malformedLog_.warning(rejection);
        return;
    }
    // Worked out, like the count below, before std::move empties the pointers in parsed.
    const std::string key = mergeKey(parsed);
    // A bundle takes the room of its messages, so that large bundles cannot pile up unbounded.
    const std::size_t messages = parsed.bundle ? std::size_t(std::max(parsed.bundle->numberOfBundles(), 1)) : 1;
    bool wasEmpty = false;
    queue_.push(key, std::move(parsed), wasEmpty, messages);
    // The push that filled the empty queue has already asked for a pass, which will take this
    // datagram too.
    if (!wasEmpty)
        return;
    lifetime_.performOnMainThread([this] { postQueued(); });
}

void OSCClient::postQueued()
{
    const Clock::TimePoint now = Clock::steady().now();
    const Clock::Duration sinceLast = now - lastPosted_;
    const Clock::Duration spacing = secondsToDuration(postSpacing_());
    // With a spacing of 10 ms and the last pass 4 ms ago, the timer is set for the remaining 6 ms;
    // the very first pass does not wait.
    if (anyPosted_ && sinceLast < spacing) {
        schedulePost(std::chrono::duration<double>(spacing - sinceLast).count());
        return;
    }
    anyPosted_ = true;
    // Noted before the handlers run, so the spacing is measured from start to start and includes
    // their time.
    lastPosted_ = now;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    for (const Parsed& parsed : queue_.takeAll()) {
        if (parsed.message)
            center.post(messageReadCompletionNotification, parsed.message, this);
        else
            center.post(bundleReadCompletionNotification, parsed.bundle, this);
    }
}

// Until then the reader merges into what waits and schedules nothing more.
void OSCClient::schedulePost(double seconds)
{
    if (postTimer_)
        postTimer_->invalidate();
    postTimer_
        = Timer::scheduledTimer(seconds, false, lifetime_.guarded([this] { postQueued(); }), Timer::Precision::Precise);
}
