#pragma once

#include "engine/DMXSender.h"
#include "net/sACNStreamServer.h"
#include "net/sACNUniverse.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/SendPacer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>

class PasswordStore;

// The sACN sender: puts the 512-slot output frame on the network as E1.31 data packets for one
// multicast universe, from a thread of its own, at a fixed rate whether or not the frame
// changed. It owns the one packet it sends; the frame inside it is written and sent only under
// the sender's lock, so every packet carries one whole frame.
class sACNMasterController final : public DMXSender {
public:
    static constexpr uint64_t kDefaultFrameRate = 30;
    static constexpr int kFrameSize = int(sACNUniverse::kSlotCount);
    static constexpr int kOutputPort = 1;
    static constexpr uint16_t kFirstUniverse = 1;
    static constexpr uint16_t kLastUniverse = 63999; // the rest is reserved by E1.31
    static constexpr uint8_t kLowestPriority = 1;
    static constexpr uint8_t kHighestPriority = 200;
    static constexpr uint8_t kFallbackPriority = 100;
    static constexpr const char* kSourceName = "Ostrella iPad 1";
    static constexpr int kStreamTerminatedPacketCount = 3;

    using Frame = std::array<uint8_t, kFrameSize>;

    // The universe and priority as the settings hold them (out-of-range values fall back);
    // multicast leaves through `interfaceName`. The source identifier comes from `passwordStore`
    // at every start.
    sACNMasterController(int universeSetting, int prioritySetting, std::string interfaceName,
        PasswordStore& passwordStore, Clock& clock = Clock::steady());
    ~sACNMasterController() override;
    sACNMasterController(const sACNMasterController&) = delete;
    sACNMasterController& operator=(const sACNMasterController&) = delete;

    static uint16_t universeFromSetting(int value);
    static uint8_t priorityFromSetting(int value);

    // Start output with this frame, or (startOutput) with all slots zero.
    void startOutputWithUniverse1(std::span<const uint8_t, kFrameSize> frame);
    void startOutput();
    // Ends the output thread, then sends the stream-terminated packets and closes the socket.
    void stopOutput();
    // Stops for good: not connected any more. The owner calls it before releasing the sender.
    void stopDestroy();
    // Stores the rate as whole packets a second; a running output restarts at it (slots from
    // zero, sequence from 0). A rate below 1 is ignored.
    void setFPS(float framesPerSecond) override;

    // Copies the first numChannels bytes (at most 512) into the slots; the port is ignored.
    // Before the first start there is nothing to write into.
    void updateOutputData(const uint8_t* data, int port, int numChannels) override;
    Clock::TimePoint beginFade() override { return pacer_.beginFade(); }
    void sendFadeStep(const uint8_t* data, int port, int numChannels, bool moreToCome) override;
    // The frame last handed over, for port 1 once output has been started.
    std::optional<Frame> buffer(int port) const;
    bool buffer(int port, DmxFrame& frame) const override;

    // Connected from creation until stopDestroy, unless the socket could not be set up.
    bool isConnected() const override { return isConnected_ && !socketFailed_; }
    bool isOutputEnabled() const { return outputEnabled_; }
    uint64_t frameRate() const { return frameRate_; }
    uint16_t universe() const { return universe_; }
    uint8_t priority() const { return priority_; }
    uint64_t sendErrorCount() const { return streamServer_.sendErrorCount(); }

private:
    // Copies the frame into the slots; false when there are none yet or nothing to copy.
    bool storeFrame(const uint8_t* data, int numChannels);
    void start(std::span<const uint8_t> initialFrame);
    void outputThread(Clock::Duration period);
    void sendPacket();

    const uint16_t universe_;
    const uint8_t priority_;
    const std::string interfaceName_;
    PasswordStore& passwordStore_;
    Clock& clock_;
    SendPacer pacer_{clock_};

    mutable std::mutex writeLock_; // guards packet_, slotsExist_ and every send
    sACNUniverse packet_;
    bool slotsExist_ = false;
    sACNStreamServer streamServer_;

    std::thread outputThread_;
    std::atomic<bool> shouldTerminateOutput_ = false;
    uint64_t frameRate_ = kDefaultFrameRate;
    bool outputEnabled_ = false;
    bool isConnected_ = true;
    bool socketFailed_ = false;
};
