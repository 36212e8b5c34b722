/*
 * Tests the receiver's loop by scripting what the socket returns and moving the time by hand. A
 * test first waits until the expected number of threads is asleep and only then advances the
 * clock, since a thread that goes to sleep later would miss the step. TearDown() stops the
 * receiver even when an assertion has ended a test early.
 */
#include "FakeDatagramSocket.h"
#include "WaitUntil.h"
#include "net/E131Packet.h"
#include "net/sACNReceiver.h"
#include "platform/foundation/ManualClock.h"

#include <gtest/gtest.h>
#include <memory>

// The receiver over an in-memory socket and a manual clock: no network and no real sleeping.
namespace {
class sACNReceiverReadLoopTest : public ::testing::Test {
protected:
    void TearDown() override { stop(); }
    // The order matters: threads asleep on a clock that stands still could not react to the stop.
    // A test may call this itself, so it has to tolerate the second call from TearDown().
    void stop()
    {
        clock.setAutoAdvance(true); // lets the threads out of their sleeps
        receiver.stopInput();
    }

    ManualClock clock;
    std::unique_ptr<FakeDatagramSocket> owned = std::make_unique<FakeDatagramSocket>();
    // Taken before the next member moves the pointer away; from then on owned is null and the
    // receiver decides how long the socket lives. The receiver is declared last and so is
    // destroyed before the clock it uses.
    FakeDatagramSocket& socket = *owned;
    sACNReceiver receiver{"lo", clock, std::move(owned)};
};
} // namespace

TEST_F(sACNReceiverReadLoopTest, JoinsTheGroupsOfUniverses1To3OnTheSharedPort)
{
    ASSERT_TRUE(receiver.startInput());
    EXPECT_EQ(socket.boundPort(), E131::kPort);
    // The addresses are in host order: 0xEFFF0001 is 239.255.0.1.
    EXPECT_EQ(socket.joinedGroups(), (std::vector<uint32_t>{0xEFFF0001, 0xEFFF0002, 0xEFFF0003}));
    stop();
    EXPECT_FALSE(socket.isOpen());
}

TEST_F(sACNReceiverReadLoopTest, ASocketThatKeepsFailingIsReadOncePerPauseUntilItHeals)
{
    socket.setReceiveError(std::make_error_code(std::errc::network_down));
    ASSERT_TRUE(receiver.startInput());

    // Two sleepers: the expiry thread and the read thread, resting after its first failure.
    ASSERT_TRUE(clock.waitForSleepers(2));
    EXPECT_EQ(socket.receiveCalls(), 1);
    clock.advance(sACNReceiver::kReceiveFailurePause);
    ASSERT_TRUE(waitUntil([&] { return socket.receiveCalls() == 2; }));
    ASSERT_TRUE(clock.waitForSleepers(2));
    EXPECT_EQ(socket.receiveCalls(), 2);

    // Two reads have happened so far. One pause releases the third, and as the clock then stands
    // still, a fourth can only come from a loop that no longer rests.
    socket.setReceiveError({});
    clock.advance(sACNReceiver::kReceiveFailurePause);
    EXPECT_TRUE(waitUntil([&] { return socket.receiveCalls() > 3; })) << "reads on without resting";
}

TEST_F(sACNReceiverReadLoopTest, DatagramsThatAreNotSacnAreCountedAsDropped)
{
    ASSERT_TRUE(receiver.startInput());
    // An oversized datagram, a very short one, and one with the length of a full packet but only
    // zeros in it, so length alone must not be enough.
    socket.deliver(std::vector<uint8_t>(4000, 0), {0x7F000002, E131::kPort});
    socket.deliver(std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}, {0x7F000002, E131::kPort});
    socket.deliver(std::vector<uint8_t>(638, 0), {0x7F000002, E131::kPort});
    EXPECT_TRUE(waitUntil([&] { return receiver.droppedDatagrams() == 3; }));
}
