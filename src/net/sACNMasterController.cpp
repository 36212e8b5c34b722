/*
 * Keeps one sACN packet and sends it repeatedly from an output thread, while callers overwrite the
 * slots inside it. Starting opens the socket, packs the packet, sends it once and launches the
 * thread; stopping joins the thread before the farewell packets and the socket's closing.
 * writeLock_ covers the packet on both sides, and the pacer decides when a round or a fade step
 * goes out. Start, stop and rate changes use plain fields, so they must not run concurrently with
 * each other.
 */
#include "net/sACNMasterController.h"

#include "net/sACNSourceIdentifier.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RealtimeScheduling.h"
#include "platform/foundation/ThreadStart.h"

#include <algorithm>
#include <chrono>

namespace {

// Pause between the stream-terminated packets of a stop and the first packet of a restart.
constexpr auto kRestartPause = std::chrono::milliseconds(6);

} // namespace

sACNMasterController::sACNMasterController(
    int universeSetting, int prioritySetting, std::string interfaceName, PasswordStore& passwordStore, Clock& clock)
    : universe_(universeFromSetting(universeSetting))
    , priority_(priorityFromSetting(prioritySetting))
    , interfaceName_(std::move(interfaceName))
    , passwordStore_(passwordStore)
    , clock_(clock)
{
}

sACNMasterController::~sACNMasterController()
{
    // The thread uses this object's members, and destroying a std::thread that is still joinable
    // would end the process.
    stopDestroy();
}

uint16_t sACNMasterController::universeFromSetting(int value)
{
    // Checked before narrowing: 64000 gives 1, and 70000 would otherwise wrap to 4464.
    return value < kFirstUniverse || value > kLastUniverse ? kFirstUniverse : uint16_t(value);
}

uint8_t sACNMasterController::priorityFromSetting(int value)
{
    // 0 and 201 both give 100; without the check 300 would be cut to 44.
    return value < kLowestPriority || value > kHighestPriority ? kFallbackPriority : uint8_t(value);
}

void sACNMasterController::startOutputWithUniverse1(std::span<const uint8_t, kFrameSize> frame)
{
    start(frame);
}

void sACNMasterController::startOutput()
{
    start({});
}

void sACNMasterController::start(std::span<const uint8_t> initialFrame)
{
    stopOutput(); // one output thread at a time
    const CID cid = sACNSourceIdentifier::load(passwordStore_);
    socketFailed_ = !streamServer_.open(interfaceName_);
    {
        std::lock_guard lock(writeLock_);
        packet_.pack(cid, kSourceName, priority_, universe_);
        std::copy(initialFrame.begin(), initialFrame.end(), packet_.dmxSlots().begin());
        slotsExist_ = true;
    }
    // The slots exist by now even without a socket, so frames can still be stored and read back,
    // but no thread runs and isConnected() is false.
    if (socketFailed_)
        return;
    outputEnabled_ = true;
    sendPacket();
    // An earlier stop left this true; the new thread would leave its loop at once.
    shouldTerminateOutput_ = false;
    // The period is handed over by value (30 a second gives about 33.3 ms), so the thread never
    // reads the non-atomic frameRate_.
    outputThread_ = ThreadStart::start(
        "sACN output", [this, period = secondsToDuration(1.0 / double(frameRate_))] { outputThread(period); });
    // Without a thread, a later stopOutput must return early, since joining a non-joinable thread
    // throws.
    if (!outputThread_.joinable())
        outputEnabled_ = false;
}

void sACNMasterController::stopOutput()
{
    if (!outputEnabled_)
        return;
    outputEnabled_ = false;
    shouldTerminateOutput_ = true;
    pacer_.stop();
    // Joined before writeLock_ is taken: the thread needs that lock for its last packet, and no
    // ordinary packet may follow the terminated ones.
    outputThread_.join();
    {
        std::lock_guard lock(writeLock_);
        packet_.setStreamTerminated(true);
        for (int i = 0; i < kStreamTerminatedPacketCount; ++i)
            streamServer_.send(packet_.stampNextPacket(), packet_.destination());
        packet_.setStreamTerminated(false);
    }
    streamServer_.close();
}

void sACNMasterController::stopDestroy()
{
    isConnected_ = false;
    stopOutput();
}

void sACNMasterController::setFPS(float framesPerSecond)
{
    // Written as a negated comparison so that NaN is rejected too. Accepted rates lose their
    // fraction: 29.97 becomes 29.
    if (!(framesPerSecond >= 1.0f)) {
        Log::warning("sACN: a frame rate of %g is ignored; staying at %llu", double(framesPerSecond),
            static_cast<unsigned long long>(frameRate_));
        return;
    }
    frameRate_ = uint64_t(framesPerSecond);
    if (!outputEnabled_)
        return;
    stopOutput();
    clock_.sleepFor(kRestartPause);
    startOutput();
}

void sACNMasterController::updateOutputData(const uint8_t* data, int /*port*/, int numChannels)
{
    if (storeFrame(data, numChannels))
        pacer_.frameArrived();
}

void sACNMasterController::sendFadeStep(const uint8_t* data, int /*port*/, int numChannels, bool moreToCome)
{
    // Stored and sent in one turn of the pacer, so that no round sends the step as well.
    const auto storeAndSend = [&] {
        // storeFrame has released writeLock_ before sendPacket takes it; the mutex is not
        // recursive.
        if (storeFrame(data, numChannels))
            sendPacket();
    };
    if (!pacer_.sendFadeStep(moreToCome, storeAndSend))
        storeFrame(data, numChannels);
}

bool sACNMasterController::storeFrame(const uint8_t* data, int numChannels)
{
    if (!data || numChannels <= 0)
        return false;
    std::lock_guard lock(writeLock_);
    if (!slotsExist_)
        return false;
    // A short frame changes only its own slots: with 24 channels, slots 25 to 512 keep their
    // values.
    std::copy_n(data, std::min(numChannels, kFrameSize), packet_.dmxSlots().begin());
    return true;
}

std::optional<sACNMasterController::Frame> sACNMasterController::buffer(int port) const
{
    if (port != kOutputPort)
        return std::nullopt;
    std::lock_guard lock(writeLock_);
    if (!slotsExist_)
        return std::nullopt;
    Frame frame;
    std::ranges::copy(packet_.dmxSlots(), frame.begin());
    return frame;
}

bool sACNMasterController::buffer(int port, DmxFrame& frame) const
{
    // On failure the caller's frame stays untouched.
    const std::optional<Frame> handedOver = buffer(port);
    if (handedOver)
        frame = *handedOver;
    return handedOver.has_value();
}

void sACNMasterController::outputThread(Clock::Duration period)
{
    RealtimeScheduling::raiseCurrentThread();
    pacer_.start(period);
    while (!shouldTerminateOutput_)
        pacer_.round(period, true, [this] {
            sendPacket();
            return true;
        });
    // No fade's step leaves once stopOutput has joined this thread.
    pacer_.stop();
}

void sACNMasterController::sendPacket()
{
    std::lock_guard lock(writeLock_);
    streamServer_.send(packet_.stampNextPacket(), packet_.destination());
}
