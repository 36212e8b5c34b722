#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

// The server's open connections and whether each is still sending a request head. A head has
// a deadline counted from when the connection was accepted (or from the end of the request
// before it): a client sending a byte now and then cannot keep its place past it. And when the
// table is over its size, the connections whose heads have waited longest make room for the
// new one, so clients that never finish a head cannot keep anyone else out. An address past
// its share makes room the same way among its own connections: one computer's idle keep-alive
// connections give way to its next one (a second browser, or the transfer program beside a
// browser), while its busy ones stay. A connection is
// dropped by shutting its socket down, under the table's lock: the server removes a connection
// from the table before it closes the socket, so the number is never another socket's.
class HTTPConnectionTable {
public:
    using Clock = std::chrono::steady_clock;
    using Key = const void*;
    using ShutDown = std::function<void(int socket)>;

    HTTPConnectionTable(size_t capacity, size_t perAddress, Clock::duration headDeadline, ShutDown shutDown);

    // A connection from `address` accepted at `now`: drops the heads past their deadline, then
    // heads of that address while it holds more than its share, then heads while the table is
    // over its size.
    void opened(Key connection, int socket, const QString& address, Clock::time_point now);
    // The whole head of the connection's request has come.
    void headArrived(Key connection);
    // Its request is answered: the next head's deadline counts from `now`.
    void requestEnded(Key connection, Clock::time_point now);
    void closed(Key connection);
    // Drops the heads past their deadline.
    void dropOverdue(Clock::time_point now);

private:
    struct Entry {
        int socket = -1;
        QString address;
        std::optional<Clock::time_point> headSince; // set while a head is awaited
        bool dropped = false;
    };

    void drop(Entry& entry);
    void forgetKept(const QString& address);
    void dropOverdueLocked(Clock::time_point now);
    void dropHeadsWhileOver();
    void dropHeadsOfAddressWhileOver(const QString& address);
    // The waiting head to give way first, if any; of `address` only, when it is given.
    Entry* headToDrop(const std::optional<QString>& address = std::nullopt);
    size_t kept() const;

    const size_t capacity_;
    const size_t perAddress_;
    const Clock::duration headDeadline_;
    const ShutDown shutDown_;
    std::mutex mutex_;
    std::unordered_map<Key, Entry> entries_;
    QHash<QString, int> keptByAddress_; // connections not dropped
};
