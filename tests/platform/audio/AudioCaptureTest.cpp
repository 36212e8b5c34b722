/*
 * Checks the audio input path from a capture device through the unit's own thread to the callback,
 * along with the error text, offset filter and ring buffer beside it. The unit tests hand a
 * scripted device to an AudioInputUnit, then call setUp, start and stop in that order, while
 * countSlice notes in a Received what arrives. As slices come on another thread, a test waits for
 * a count or for the unit to give up before it judges the result. Samples are 8.24 fixed point, so
 * 1 << 24 stands for 1.0.
 */
#include "FakeCaptureDevice.h"
#include "LogCapture.h"
#include "WaitUntil.h"
#include "platform/audio/AudioInputUnit.h"
#include "platform/audio/AudioSetupError.h"
#include "platform/audio/DCRejectionFilter.h"
#include "platform/audio/QTXAudioRingBuffer.h"
#include "platform/foundation/ThreadStart.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <numeric>
#include <thread>

namespace {

TEST(AudioSetupError, FormatsTheCodeAsFourCharactersWhenAllArePrintable)
{
    // The code is read as four bytes from the high end: 0x21706c61 gives 0x21, 0x70, 0x6c and
    // 0x61, which is '!pla'. A single unprintable byte, such as the zero in 0x61620063, turns the
    // whole code into a signed decimal number.
    const struct {
        int32_t code;
        const char* text;
    } cases[] = {
        {0x21706c61, "'!pla'"},
        {0x726f6368, "'roch'"},
        {-2, "-2"},
        {0x61620063, "1633812579"},
        {0, "0"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(AudioSetupError::formatCode(entry.code), QString::fromLatin1(entry.text)) << entry.code;
    EXPECT_EQ(
        AudioSetupError("couldn't start", 0x726f6368).describe(), QStringLiteral("Error: couldn't start ('roch')"));
    EXPECT_EQ(AudioSetupError(std::string(400, 'x'), 1).operation().size(), AudioSetupError::kMaxOperationLength);
}

TEST(DCRejectionFilter, RemovesAConstantOffsetAndKeepsItsStateBetweenSlices)
{
    constexpr int32_t kOffset = 1 << 22;
    std::vector<int32_t> whole(2000, kOffset);
    DCRejectionFilter oneCall;
    oneCall.filter(whole.data(), 2000, 1);
    // With no history yet, the first sample passes unchanged. After 2000 samples less than 4194
    // may remain of the offset of 4194304.
    EXPECT_EQ(whole.front(), kOffset);
    EXPECT_LT(std::abs(whole.back()), kOffset / 1000);

    std::vector<int32_t> split(2000, kOffset);
    DCRejectionFilter twoCalls;
    twoCalls.filter(split.data(), 700, 1);
    // The second call must go on from the state the first one left. A filter that began afresh at
    // sample 700 would let the full offset through again there, and the exact comparison would
    // fail.
    twoCalls.filter(split.data() + 700, 1300, 1);
    EXPECT_EQ(split, whole);
}

TEST(DCRejectionFilter, SkipsSamplesByTheStrideAndStaysWithinRange)
{
    std::vector<int32_t> interleaved{1000, 7, 1000, 7, 1000, 7};
    DCRejectionFilter filter;
    // Three samples at a stride of 2 are indexes 0, 2 and 4, so the 7s of the other channel must
    // stay as they are.
    filter.filter(interleaved.data(), 3, 2);
    EXPECT_EQ(interleaved[1], 7);
    EXPECT_EQ(interleaved[5], 7);

    std::vector<int32_t> extremes{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
    DCRejectionFilter clamping;
    clamping.filter(extremes.data(), 4, 1);
    // The jump from the highest to the lowest value has to stop at INT32_MIN instead of wrapping
    // round to a positive sample.
    EXPECT_EQ(extremes[1], INT32_MIN);
}

TEST(QTXAudioRingBuffer, KeepsTheNewestSamplesLastAndWrapsTheWritePosition)
{
    QTXAudioRingBuffer ring;
    ring.setMaxNumberOfFrames(512);
    std::vector<int32_t> left(300), right(300);
    std::iota(left.begin(), left.end(), 1);
    // Sample n reads n / 256.
    for (auto& sample : left)
        sample <<= 16;
    std::fill(right.begin(), right.end(), -(1 << 23));
    AudioBufferList list = bufferListOver(left, right);
    ring.writeBufferList(list, 300);
    EXPECT_EQ(ring.writePosition(), 300u);

    float newestLeft[3], newestRight[3];
    // The three newest of 300 samples come out oldest first: 298, 299, 300. Sample 298 is stored
    // as 298 << 16, and divided by 1 << 24 that is 298 / 256.
    ring.readBufferLeft(newestLeft, newestRight, 3);
    EXPECT_FLOAT_EQ(newestLeft[0], 298.0f / 256);
    EXPECT_FLOAT_EQ(newestLeft[2], 300.0f / 256);
    EXPECT_FLOAT_EQ(newestRight[2], -0.5f);

    ring.writeBufferList(list, 300);
    // On reaching the limit the position returns to zero, not to 88, the excess of 600 over 512.
    EXPECT_EQ(ring.writePosition(), 0u) << "600 frames reach 512";

    QTXAudioRingBuffer wrapsAtOnce;
    wrapsAtOnce.setMaxNumberOfFrames(512);
    std::vector<int32_t> long1(1024), long2(1024);
    wrapsAtOnce.writeBufferList(bufferListOver(long1, long2), 1024);
    EXPECT_EQ(wrapsAtOnce.writePosition(), 0u);
}

TEST(QTXAudioRingBuffer, ReadsAndWritesNoFurtherThanTheBuffersHold)
{
    QTXAudioRingBuffer ring;
    std::vector<int32_t> left(10, 1 << 24), right(10, 1 << 24);
    // Asks for more frames than the lists hold, and more than the ring holds.
    ring.writeBufferList(bufferListOver(left, right), 100000);
    std::vector<float> outLeft(QTXAudioRingBuffer::kCapacity), outRight(QTXAudioRingBuffer::kCapacity);
    // Each output holds kCapacity floats, so a read of 1 << 20 frames has to stop there or it
    // would run past them.
    ring.readBufferLeft(outLeft.data(), outRight.data(), 1u << 20);
    EXPECT_FLOAT_EQ(outLeft.back(), 1.0f);
    // The ten written samples fill the last ten places. A zero just before them shows that only
    // the ten frames in the lists were taken, not the 100000 asked for.
    EXPECT_FLOAT_EQ(outLeft[outLeft.size() - 11], 0.0f);
}

struct Received {
    std::atomic<int> slices{0};
    std::atomic<int32_t> firstSample{0};
    std::thread::id thread;
};

int countSlice(void* context, AudioBufferList& buffers, uint32_t)
{
    auto& received = *static_cast<Received*>(context);
    received.firstSample = buffers.buffers[0].data[0];
    received.thread = std::this_thread::get_id();
    // Counted last, so a test that has seen the new count can also read the sample and the plain,
    // non-atomic thread field stored before it.
    ++received.slices;
    return 0;
}

TEST(AudioInputUnit, HandsEachSliceToTheCallbackOnItsOwnThreadAndCountsFailedSlices)
{
    auto device = std::make_unique<FakeCaptureDevice>();
    // Only ownership moves to the unit, so this reference stays good for as long as the unit keeps
    // the device.
    FakeCaptureDevice& fake = *device;
    AudioInputUnit unit(std::move(device));
    Received received;
    const AudioInputUnit::StreamFormat format = unit.setUp({&countSlice, &received});
    EXPECT_EQ(format.channelsPerFrame, 2u);
    EXPECT_EQ(format.fractionBits, 24u);
    EXPECT_EQ(unit.maxFramesPerSlice(), 1024u);

    unit.start();
    EXPECT_TRUE(unit.isRunning());
    fake.queue({std::vector<int32_t>(256, 42), std::vector<int32_t>(256, 0)});
    // The failed read sits between two good slices: it must raise the error count to 1 without
    // reaching the callback or ending the capture.
    fake.queueError();
    fake.queue({std::vector<int32_t>(256, 43), std::vector<int32_t>(256, 0)});
    ASSERT_TRUE(waitUntil([&] { return received.slices == 2; }));
    unit.stop();
    EXPECT_FALSE(unit.isRunning());
    EXPECT_EQ(received.firstSample, 43);
    EXPECT_NE(received.thread, std::this_thread::get_id());
    EXPECT_EQ(unit.renderErrorCount(), 1u);
}

// A device that was unplugged: every read fails at once. Notes when each read came.
class UnpluggedCaptureDevice final : public AudioCaptureDevice {
public:
    static constexpr int kNoDevice = -19;

    void open() override {}
    void close() override {}
    double sampleRate() const override { return 44100; }
    uint32_t maxFramesPerSlice() const override { return 256; }
    int read(AudioBufferList&, uint32_t) override
    {
        // The capture thread appends to the list while the test may be copying it.
        std::lock_guard lock(mutex_);
        reads_.push_back(std::chrono::steady_clock::now());
        return kNoDevice;
    }
    std::vector<std::chrono::steady_clock::time_point> reads() const
    {
        std::lock_guard lock(mutex_);
        return reads_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::chrono::steady_clock::time_point> reads_;
};

TEST(AudioInputUnit, ADeviceThatKeepsFailingIsRetriedAfterGrowingPausesThenGivenUpWithOneLogLine)
{
    using std::chrono::milliseconds;
    auto device = std::make_unique<UnpluggedCaptureDevice>();
    const UnpluggedCaptureDevice& unplugged = *device;
    LogCapture log;
    // The first pause is 2 ms, each later one doubles up to 16 ms, and the seventh failure in a
    // row ends the attempts. Seven reads leave six gaps: 2, 4, 8, 16, 16 and 16 ms.
    const AudioInputUnit::Backoff backoff{milliseconds(2), milliseconds(16), 7};
    AudioInputUnit unit(std::move(device), backoff);
    Received received;
    unit.setUp({&countSlice, &received});
    unit.start();

    ASSERT_TRUE(waitUntil([&] { return unit.hasGivenUp(); }));
    unit.stop();
    const auto reads = unplugged.reads();
    ASSERT_EQ(reads.size(), size_t(backoff.failuresInARow));
    const milliseconds pauses[]
        = {milliseconds(2), milliseconds(4), milliseconds(8), milliseconds(16), milliseconds(16), milliseconds(16)};
    // Only the lower bound is checked, since a busy machine may stretch a pause.
    for (size_t gap = 0; gap + 1 < reads.size(); ++gap)
        EXPECT_GE(reads[gap + 1] - reads[gap], pauses[gap]) << gap;
    EXPECT_EQ(unit.renderErrorCount(), 7u);
    EXPECT_EQ(log.lines().filter("Audio input stopped").size(), 1);
    EXPECT_TRUE(log.contains("failed 7 reads in a row (error -19)"));
}

TEST(AudioInputUnit, NamesTheStepThatFailed)
{
    auto device = std::make_unique<FakeCaptureDevice>();
    device->failOpening("couldn't open the capture device");
    AudioInputUnit unit(std::move(device));
    Received received;
    try {
        unit.setUp({&countSlice, &received});
        FAIL() << "opening should fail";
    } catch (const AudioSetupError& error) {
        EXPECT_EQ(error.operation(), "couldn't open the capture device");
    }
    // After a failed setUp, start must leave the unit stopped.
    unit.start();
    EXPECT_FALSE(unit.isRunning());
    EXPECT_THROW(AudioInputUnit(nullptr).setUp({&countSlice, &received}), AudioSetupError);
}

TEST(AudioInputUnit, ARefusedCaptureThreadIsGivenUpAtOnce)
{
    AudioInputUnit unit(std::make_unique<FakeCaptureDevice>());
    Received received;
    unit.setUp({&countSlice, &received});
    // Has to exist before start is called. The unit must report giving up as soon as start
    // returns, so nothing is waited for here.
    const ThreadStart::RefusalForTesting refusal;
    unit.start();
    EXPECT_FALSE(unit.isRunning());
    EXPECT_TRUE(unit.hasGivenUp());
    unit.stop();
}
} // namespace
