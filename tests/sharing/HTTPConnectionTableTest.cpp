/*
 * The tests drive the table of open connections through its life cycle: opened, head arrived,
 * request ended, closed. The table reports each connection it gives up by calling back with the
 * socket number, and the tests compare the recorded order. Times are passed in as offsets from a
 * fixed start, so deadlines are tested without waiting.
 */
#include "platform/http/HTTPConnectionTable.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {
using Clock = HTTPConnectionTable::Clock;
using namespace std::chrono_literals;
constexpr size_t kCapacity = 3;
constexpr auto kDeadline = 10s;

struct Table {
    // By default an address may hold the whole table.
    explicit Table(size_t perAddress = kCapacity)
        : table(kCapacity, perAddress, kDeadline, [this](int socket) { dropped.push_back(socket); })
    {
    }

    // Declared before the table, this list exists before the callback can write to it and is
    // destroyed after the table.
    std::vector<int> dropped;
    HTTPConnectionTable table;
    const Clock::time_point start = Clock::now();

    // Connection `n` is keyed by its socket number.
    static HTTPConnectionTable::Key key(int socket)
    {
        // Adding 1 keeps socket 0 from becoming a null key.
        return reinterpret_cast<HTTPConnectionTable::Key>(static_cast<intptr_t>(socket) + 1);
    }
    // By default each connection comes from an address of its own.
    void open(int socket, Clock::duration at, const QString& address = {})
    {
        table.opened(key(socket), socket, address.isEmpty() ? QString("10.0.0.%1").arg(socket) : address, start + at);
    }
};

TEST(HTTPConnectionTable, AHeadHasADeadlineFromTheAcceptOrTheAnswerBefore)
{
    Table t;
    t.open(1, 0s);
    t.open(2, 0s);
    t.table.headArrived(Table::key(2));
    // Connection 2's head has arrived, so just connection 1 is still on the clock, 1 ms short of
    // its 10 s.
    t.table.dropOverdue(t.start + kDeadline - 1ms);
    EXPECT_TRUE(t.dropped.empty());
    t.table.dropOverdue(t.start + kDeadline);
    EXPECT_EQ(t.dropped, std::vector<int>{1}) << "a head in progress, however lively, ends at its deadline";
    t.table.dropOverdue(t.start + 5 * kDeadline);
    EXPECT_EQ(t.dropped, std::vector<int>{1}) << "a request being answered has no deadline, and none is dropped twice";

    t.table.requestEnded(Table::key(2), t.start + 5 * kDeadline);
    // The answer ended at 50 s, so connection 2's next head is due at 60 s: opening at 59.999 s
    // drops nothing, opening at 60 s drops it.
    t.open(3, 6 * kDeadline - 1ms);
    EXPECT_EQ(t.dropped, std::vector<int>{1}) << "the next head's deadline counts from the answer";
    t.open(4, 6 * kDeadline);
    EXPECT_EQ(t.dropped, (std::vector<int>{1, 2})) << "a new connection drops the heads past their deadline";
}

TEST(HTTPConnectionTable, AFullTableDropsTheLongestWaitingHeadsForANewConnection)
{
    Table t;
    t.open(1, 0s);
    t.open(2, 1s);
    t.open(3, 2s);
    // Connection 1 is the oldest but is now being answered, which leaves 2, waiting since 1 s, as
    // the longest waiting head.
    t.table.headArrived(Table::key(1));
    t.open(4, 3s);
    EXPECT_EQ(t.dropped, std::vector<int>{2}) << "the oldest head gives way, not a request being answered";
    t.open(5, 4s);
    EXPECT_EQ(t.dropped, (std::vector<int>{2, 3}));
    t.table.closed(Table::key(2));
    t.table.closed(Table::key(3));
    // With 2 and 3 closed, the table holds 1, 4 and 5, and after these calls all three are being
    // answered.
    t.table.headArrived(Table::key(4));
    t.table.headArrived(Table::key(5));
    t.open(6, 5s);
    EXPECT_EQ(t.dropped, (std::vector<int>{2, 3, 6})) << "with no head to give way, the newcomer is turned away";
}

TEST(HTTPConnectionTable, AnAddressHoldingManyGivesWayBeforeOneHoldingASingleConnection)
{
    Table t;
    t.open(1, 0s, "10.0.0.1");
    t.open(2, 1s, "10.0.0.2");
    t.open(3, 2s, "10.0.0.2");
    t.open(4, 3s, "10.0.0.2");
    EXPECT_EQ(t.dropped, std::vector<int>{2}) << "the older head of the single connection stays";
    t.open(5, 4s, "10.0.0.3");
    EXPECT_EQ(t.dropped, (std::vector<int>{2, 3})) << "until both hold one, the address holding two gives way";
    t.open(6, 5s, "10.0.0.4");
    EXPECT_EQ(t.dropped, (std::vector<int>{2, 3, 1})) << "among addresses holding one, the longest waiting";
}

TEST(HTTPConnectionTable, AnAddressPastItsShareMakesRoomWithItsOwnIdleConnections)
{
    // The share of 2 is below the capacity of 3, so the address reaches its limit while the table
    // still has room.
    Table t(2);
    t.open(1, 0s, "10.0.0.1");
    t.open(2, 1s, "10.0.0.1");
    t.table.headArrived(Table::key(1));
    // Connection 1 now waits from 2 s and connection 2 from 1 s, so 2 is the longer waiting
    // although 1 was opened first.
    t.table.requestEnded(Table::key(1), t.start + 2s);
    t.open(3, 3s, "10.0.0.1");
    EXPECT_EQ(t.dropped, std::vector<int>{2}) << "the address's longest waiting head gives way to its new connection";
    t.table.headArrived(Table::key(1));
    t.table.headArrived(Table::key(3));
    t.open(4, 4s, "10.0.0.1");
    EXPECT_EQ(t.dropped, (std::vector<int>{2, 4})) << "with its share busy, the address's newcomer is turned away";
    t.open(5, 5s, "10.0.0.2");
    EXPECT_EQ(t.dropped, (std::vector<int>{2, 4})) << "another address's connection takes nothing from it";
}
} // namespace
