#include "ArtNetTestPeer.h"
#include "artnet/ArtNetPacket.h"
#include "engine/DMXSender.h"
#include "engine/OutputEngine.h"
#include "net/ARTNETMasterNode.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "show/SettingsKeys.h"

#include <algorithm>
#include <gtest/gtest.h>

// The node's output thread on a manual clock, in a network namespace of its own: the test
// moves time to each deadline the thread sleeps until and reads what left then from a peer.
// The read thread sleeps on the same clock, at the same rate.
namespace {
using Bytes = std::vector<uint8_t>;
namespace Key = SettingsKey;

constexpr size_t kSequenceOffset = 12;
constexpr size_t kDataOffset = 18;
// How long a look for a packet that should not have been sent lasts: the thread is asleep
// again by then, so anything it sent is already on its way.
constexpr int kStrayPacketMs = 5;
const Clock::Duration kRound = secondsToDuration(1.0 / double(ARTNETMasterNode::kDefaultFrameRate));
// The output thread and the read thread.
constexpr int kSleepers = 2;
// Idle rounds under power saving before the keep-alive: the first round 1.5 s on is the 46th.
constexpr int kIdleRounds = 45;

class ARTNETMasterNodePacingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserDefaults::resetStandardForTesting();
        UserDefaults::standard().setBool(Key::NodeOutputEnabled, true);
        UserDefaults::standard().setBool(Key::NodeInputEnabled, false);
        initialFrame.fill(0x5A);
    }
    // A thread asleep on the manual clock ends only once time moves.
    void TearDown() override
    {
        clock.setAutoAdvance(true);
        node.reset();
    }

    void startNode(bool powerSaving)
    {
        UserDefaults::standard().setBool(Key::PowerSavingEnabled, powerSaving);
        node
            = std::make_unique<ARTNETMasterNode>("Ostrella", "Ostrella Console", "2.0.0.1", initialFrame.data(), clock);
        ASSERT_TRUE(node->isConnected());
    }

    // Moves the clock to the next deadline a thread sleeps until; returns it since the start.
    Clock::Duration nextRound()
    {
        EXPECT_TRUE(clock.waitForSleepers(kSleepers));
        const Clock::TimePoint wakeUp = clock.nextWakeUp().value_or(clock.now());
        clock.advance(wakeUp - clock.now());
        return wakeUp - start;
    }

    // The ArtDmx sequence number of the next packet, which counts the node's sends.
    int nextSequence()
    {
        const std::optional<Bytes> packet = nextArtDmx(peer);
        return packet ? (*packet)[kSequenceOffset] : -1;
    }

    // Once the threads sleep again, nothing more of the output's round is on the way.
    bool sentNothingMore()
    {
        EXPECT_TRUE(clock.waitForSleepers(kSleepers));
        return !nextArtDmx(peer, kStrayPacketMs);
    }

    void expectIdleRounds(int count)
    {
        for (int round = 1; round <= count; ++round) {
            nextRound();
            EXPECT_TRUE(sentNothingMore()) << "idle round " << round;
        }
    }

    ManualClock clock;
    const Clock::TimePoint start = clock.now();
    UdpTestSocket peer{"0.0.0.0", ArtNet::kUdpPort};
    std::array<uint8_t, 512> initialFrame;
    std::unique_ptr<ARTNETMasterNode> node;
};

TEST_F(ARTNETMasterNodePacingTest, PacketsLeaveAtTheRoundDeadlinesAndANewRateCountsFromTheNext)
{
    startNode(false);
    const int first = nextSequence();
    ASSERT_GE(first, 0) << "the first round goes out at once";
    for (int round = 1; round <= 4; ++round) {
        EXPECT_EQ(nextRound(), round * kRound);
        EXPECT_EQ(nextSequence(), uint8_t(first + round));
    }
    ASSERT_TRUE(clock.waitForSleepers(kSleepers));
    node->setFPS(10);
    EXPECT_EQ(nextRound(), 5 * kRound) << "the round already waited for";
    EXPECT_EQ(nextSequence(), uint8_t(first + 5));
    EXPECT_EQ(nextRound(), 5 * kRound + secondsToDuration(0.1));
    EXPECT_EQ(nextSequence(), uint8_t(first + 6));
}

TEST_F(ARTNETMasterNodePacingTest, ALateThreadSendsOnceAndCountsAfresh)
{
    startNode(false);
    const int first = nextSequence();
    ASSERT_GE(first, 0);
    ASSERT_TRUE(clock.waitForSleepers(kSleepers));
    clock.advance(10 * kRound); // the thread sleeps through nine of its deadlines

    EXPECT_EQ(nextSequence(), uint8_t(first + 1));
    EXPECT_TRUE(sentNothingMore()) << "no burst of the missed rounds";
    EXPECT_EQ(nextRound(), 11 * kRound) << "a whole round after the late one";
    EXPECT_EQ(nextSequence(), uint8_t(first + 2));
}

TEST_F(ARTNETMasterNodePacingTest, PowerSavingSendsNewFramesAtOnceAndIdlesToAKeepAlive)
{
    startNode(true);
    EXPECT_TRUE(sentNothingMore()) << "the frame given at creation counts as just written";
    expectIdleRounds(kIdleRounds);
    EXPECT_EQ(nextRound(), (kIdleRounds + 1) * kRound);
    const std::optional<Bytes> keepAlive = nextArtDmx(peer);
    ASSERT_TRUE(keepAlive);
    EXPECT_EQ(
        Bytes(keepAlive->begin() + kDataOffset, keepAlive->end()), Bytes(initialFrame.begin(), initialFrame.end()));

    const Bytes changed(512, 0x21);
    node->updateOutputData(changed.data(), ARTNETMasterNode::kOutputBufferIndex, 512);
    EXPECT_EQ(nextRound(), (kIdleRounds + 2) * kRound);
    const std::optional<Bytes> sent = nextArtDmx(peer);
    ASSERT_TRUE(sent);
    EXPECT_EQ(Bytes(sent->begin() + kDataOffset, sent->end()), changed);

    expectIdleRounds(kIdleRounds);
    EXPECT_EQ(nextRound(), (2 * kIdleRounds + 3) * kRound) << "1.5 s after the last send";
    EXPECT_TRUE(nextArtDmx(peer));
}
// The engine ticks just after the node's rounds, the worst order: each frame would wait
// almost a period. The sends move onto the ticks, a tenth of a period at a time, and then
// leave with them, one per tick.
TEST_F(ARTNETMasterNodePacingTest, SendsLockOntoTheTicksThatHandFramesOver)
{
    startNode(false);
    ASSERT_GE(nextSequence(), 0);
    const Clock::Duration afterRound = kRound / 10;
    constexpr int kTicks = 16;
    constexpr int kLockedFrom = 10;
    std::vector<std::pair<Clock::Duration, uint8_t>> sent; // time since start, first data byte
    const auto collect = [&] {
        while (const std::optional<Bytes> packet = nextArtDmx(peer, kStrayPacketMs))
            sent.emplace_back(clock.now() - start, (*packet)[kDataOffset]);
    };
    for (int tick = 1; tick <= kTicks; ++tick) {
        const Clock::TimePoint tickAt = start + tick * kRound + afterRound;
        while (clock.waitForSleepers(kSleepers) && clock.nextWakeUp().value_or(tickAt) < tickAt) {
            clock.advance(*clock.nextWakeUp() - clock.now());
            ASSERT_TRUE(clock.waitForSleepers(kSleepers));
            collect();
        }
        clock.advance(tickAt - clock.now());
        const Bytes frame(512, uint8_t(tick));
        node->updateOutputData(frame.data(), ARTNETMasterNode::kOutputBufferIndex, 512);
        ASSERT_TRUE(clock.waitForSleepers(kSleepers));
        collect();
    }
    const auto sentAt = [&](int tick) -> std::optional<Clock::Duration> {
        for (const auto& [time, byte] : sent) {
            if (byte == tick)
                return time - (tick * kRound + afterRound);
        }
        return std::nullopt;
    };
    for (int tick = 1; tick < kTicks; ++tick) {
        const std::optional<Clock::Duration> latency = sentAt(tick);
        ASSERT_TRUE(latency) << "tick " << tick;
        EXPECT_LT(*latency, kRound) << "tick " << tick;
        if (tick >= kLockedFrom) {
            EXPECT_EQ(*latency, Clock::Duration::zero()) << "tick " << tick << " leaves with its tick";
        }
    }
    for (size_t index = 1; index < sent.size(); ++index)
        EXPECT_GE(sent[index].first - sent[index - 1].first, kRound * 9 / 10) << "packet " << index;
    const auto locked = std::count_if(
        sent.begin(), sent.end(), [&](const auto& send) { return send.first >= kLockedFrom * kRound + afterRound; });
    EXPECT_EQ(locked, kTicks - kLockedFrom + 1) << "one send a tick: the node's own rate";
}

// A stack's hold hands the frame over again at each of its frames, half a period after the
// node's rounds here. The buffer holds it already, so the rounds send it on their own grid:
// no hand-over wakes the thread or moves the rounds onto it.
TEST_F(ARTNETMasterNodePacingTest, AFrameItHoldsAlreadyLeavesTheRoundsOnTheirGrid)
{
    startNode(false);
    ASSERT_GE(nextSequence(), 0);
    constexpr int kHoldFrames = 12;
    for (int frame = 1; frame <= kHoldFrames; ++frame) {
        ASSERT_TRUE(clock.waitForSleepers(kSleepers));
        clock.advance(kRound / 2);
        node->updateOutputData(initialFrame.data(), ARTNETMasterNode::kOutputBufferIndex, 512);
        EXPECT_TRUE(sentNothingMore()) << "frame " << frame;
        EXPECT_EQ(nextRound(), frame * kRound) << "frame " << frame;
        EXPECT_GE(nextSequence(), 0) << "frame " << frame;
    }
}

// A mixer crossfade recalled half a period after one of the node's rounds, through the engine
// as the console runs it. Its steps leave from its own thread at their times, from the node's
// next round on: the node's thread neither sends a step a second time nor moves it.
TEST_F(ARTNETMasterNodePacingTest, AFadesStepsLeaveAtTheirTimesOnTheNodesPeriod)
{
    startNode(false);
    ASSERT_GE(nextSequence(), 0);
    OutputEngine engine(clock);
    engine.state().frameRate = float(ARTNETMasterNode::kDefaultFrameRate);
    engine.senders().setArtNetNode(std::shared_ptr<DMXSender>(node.get(), [](DMXSender*) {}));
    EXPECT_EQ(nextRound(), kRound);
    ASSERT_TRUE(nextArtDmx(peer));
    ASSERT_TRUE(clock.waitForSleepers(kSleepers));
    clock.advance(kRound / 2);
    const Clock::TimePoint recalled = clock.now();
    DmxFrame from{};
    DmxFrame to{};
    to[0] = 240;
    constexpr int kSteps = 30;
    engine.startCrossfade(from, to, float(kSteps) / float(ARTNETMasterNode::kDefaultFrameRate), {});

    std::vector<std::pair<Clock::Duration, uint8_t>> sent; // since the recall, first data byte
    // The fade's thread sleeps on the clock as well until it has ended.
    const auto settle = [&] {
        while (!clock.waitForSleepers(kSleepers + 1, std::chrono::milliseconds(20))) {
            if (!engine.state().inTransitionMode && clock.waitForSleepers(kSleepers))
                return;
        }
    };
    while (clock.now() - recalled < (kSteps + 4) * kRound) {
        settle();
        clock.advance(*clock.nextWakeUp() - clock.now());
        settle();
        while (const std::optional<Bytes> packet = nextArtDmx(peer, kStrayPacketMs))
            sent.emplace_back(clock.now() - recalled, (*packet)[kDataOffset]);
    }
    ASSERT_FALSE(engine.state().inTransitionMode);

    const auto firstStep = std::find_if(sent.begin(), sent.end(), [](const auto& send) { return send.second != 0; });
    ASSERT_NE(firstStep, sent.end());
    for (int step = 0; step < kSteps && firstStep + step < sent.end(); ++step) {
        EXPECT_EQ(firstStep[step].first, kRound - kRound / 2 + step * kRound)
            << "step " << step + 1 << " leaves at its time";
        EXPECT_EQ(firstStep[step].second, (step + 1) * 8) << "step " << step + 1 << " leaves once";
    }
    for (size_t index = 1; index < sent.size(); ++index)
        EXPECT_GE(sent[index].first - sent[index - 1].first, kRound * 9 / 10) << "packet " << index;
    engine.senders().setArtNetNode(nullptr);
}
} // namespace
