/*
 * Keeps all state of the fake socket behind one mutex, shared by the test and the code that reads.
 * A delivered datagram goes into a queue, wakes waiting receives and then runs the watching
 * handler, which is expected to call receive. The setup calls record their arguments even on a
 * closed socket and return whether it is open. Closing clears that setup and the handler but keeps
 * queued and sent datagrams, set errors and the receive count.
 */
#include "FakeDatagramSocket.h"

#include <algorithm>

namespace {
constexpr int kDescriptor = 1000; // any number an open socket could have
}

bool FakeDatagramSocket::open()
{
    // Drops the setup of an earlier opening. It locks the mutex itself, so it must run before the
    // lock below; the mutex isn't recursive.
    close();
    std::lock_guard lock(mutex_);
    open_ = true;
    return true;
}

bool FakeDatagramSocket::bind(uint16_t port, Sharing)
{
    std::lock_guard lock(mutex_);
    boundPort_ = port;
    return open_;
}

bool FakeDatagramSocket::enableBroadcast()
{
    std::lock_guard lock(mutex_);
    broadcast_ = true;
    return open_;
}

bool FakeDatagramSocket::setMulticastInterface(unsigned interfaceIndex, int timeToLive)
{
    std::lock_guard lock(mutex_);
    multicastInterface_ = {interfaceIndex, timeToLive};
    return open_;
}

bool FakeDatagramSocket::joinGroup(uint32_t group, unsigned)
{
    std::lock_guard lock(mutex_);
    groups_.push_back(group);
    return open_;
}

void FakeDatagramSocket::close()
{
    std::lock_guard lock(mutex_);
    open_ = false;
    boundPort_.reset();
    broadcast_ = false;
    groups_.clear();
    multicastInterface_.reset();
    readableHandler_ = nullptr;
}

bool FakeDatagramSocket::isOpen() const
{
    std::lock_guard lock(mutex_);
    return open_;
}

int FakeDatagramSocket::descriptor() const
{
    // Takes no lock here, since isOpen does.
    return isOpen() ? kDescriptor : -1;
}

std::error_code FakeDatagramSocket::sendTo(std::span<const uint8_t> datagram, Endpoint destination)
{
    std::lock_guard lock(mutex_);
    // A failed send leaves no trace in the sent list, so that list holds successful sends only.
    if (sendError_)
        return sendError_;
    sent_.push_back({Bytes(datagram.begin(), datagram.end()), destination});
    return {};
}

DatagramSocket::ReceiveResult FakeDatagramSocket::receive(std::span<uint8_t> buffer, int timeoutMs)
{
    std::unique_lock lock(mutex_);
    // Counts calls that fail or time out as well.
    ++receiveCalls_;
    ReceiveResult result;
    // Looked at before the wait, so a set error returns at once and leaves queued datagrams where
    // they are. One set during a wait counts from the next call.
    if (receiveError_) {
        result.status = ReceiveStatus::Failed;
        result.error = receiveError_;
        return result;
    }
    // Waiting releases the mutex, which lets deliver in. The condition is checked again after each
    // wake-up, as another reader may have taken the datagram; a timeout of 0 only looks at the
    // queue.
    if (!delivered_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !queue_.empty(); }))
        return result;
    // Moved out before the pop, which destroys the queue's entry.
    const auto [datagram, from] = std::move(queue_.front());
    queue_.pop_front();
    // Five bytes for a buffer of four: four are copied, the fifth is lost, the status is TooLong
    // and the length is 5. The length is thus the datagram's size, not the number of bytes in the
    // buffer.
    std::copy_n(datagram.begin(), std::min(datagram.size(), buffer.size()), buffer.begin());
    result.status = datagram.size() > buffer.size() ? ReceiveStatus::TooLong : ReceiveStatus::Received;
    result.length = datagram.size();
    result.from = from;
    return result;
}

void FakeDatagramSocket::watchReadable(std::function<void()> handler)
{
    std::lock_guard lock(mutex_);
    readableHandler_ = std::move(handler);
}

void FakeDatagramSocket::deliver(Bytes datagram, Endpoint from)
{
    std::unique_lock lock(mutex_);
    queue_.emplace_back(std::move(datagram), from);
    delivered_.notify_all();
    // Like a level-triggered notifier: called while datagrams wait and each call reads one.
    while (readableHandler_ && !queue_.empty()) {
        // Works on a copy without the lock: the handler calls receive, which takes the same mutex,
        // and it may close the socket and so clear the stored handler while it runs.
        const std::function<void()> handler = readableHandler_;
        const std::size_t waiting = queue_.size();
        lock.unlock();
        handler();
        lock.lock();
        // The handler read nothing, so calling it again could loop forever. The datagrams stay
        // queued for a later receive.
        if (queue_.size() >= waiting)
            break;
    }
}

void FakeDatagramSocket::setSendError(std::error_code error)
{
    std::lock_guard lock(mutex_);
    sendError_ = error;
}

void FakeDatagramSocket::setReceiveError(std::error_code error)
{
    std::lock_guard lock(mutex_);
    receiveError_ = error;
}

std::vector<FakeDatagramSocket::Sent> FakeDatagramSocket::sent() const
{
    std::lock_guard lock(mutex_);
    return sent_;
}

int FakeDatagramSocket::receiveCalls() const
{
    std::lock_guard lock(mutex_);
    return receiveCalls_;
}

std::optional<uint16_t> FakeDatagramSocket::boundPort() const
{
    std::lock_guard lock(mutex_);
    return boundPort_;
}

bool FakeDatagramSocket::broadcastEnabled() const
{
    std::lock_guard lock(mutex_);
    return broadcast_;
}

std::vector<uint32_t> FakeDatagramSocket::joinedGroups() const
{
    std::lock_guard lock(mutex_);
    return groups_;
}

std::optional<std::pair<unsigned, int>> FakeDatagramSocket::multicastInterface() const
{
    std::lock_guard lock(mutex_);
    return multicastInterface_;
}
