#pragma once

#include "artnet/artnet.h"
#include "engine/DMXSender.h"
#include "net/ArtNetInputSampler.h"
#include "net/ArtNetNodeEntryList.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/CrossThreadValue.h"
#include "platform/foundation/LifetimeGuard.h"
#include "platform/foundation/SendPacer.h"
#include "platform/foundation/Wakeup.h"
#include "show/ArtNetNodeEntry.h"
#include "show/DmxFrame.h"

#include <QLatin1String>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class Timer;

// What the node needs of its owner (the application controller).
class ARTNETMasterNodeDelegate {
public:
    virtual ~ARTNETMasterNodeDelegate() = default;
    // On the main thread, after new input was taken into buffer 0.
    virtual void displayInputInfo() = 0;
};

// The console's Art-Net node: one library node with one output port (the library's input
// port 0) and one input port (its output port 0). An output thread sends buffer 1 as ArtDmx,
// broadcast or unicast, paced against a monotonic deadline; a read thread lets the library
// take packets in, and received DMX is sampled into buffer 0 and reported on the main thread.
// A poll cycle on main-loop timers lists the nodes that answer ("ArtNetPollDidReply").
// Created, driven and destroyed on the main thread; the sender operations may be called from
// any thread.
class ARTNETMasterNode final : public DMXSender {
public:
    using Frame = DmxFrame;
    // The console's side: its output is the library's input port, its input the output port.
    enum class PortDirection { Output, Input };
    static constexpr int kInputBufferIndex = 0;
    static constexpr int kOutputBufferIndex = 1;
    static constexpr uint64_t kDefaultFrameRate = 30;
    static constexpr double kKeepAliveSeconds = 1.5;
    // With this short name the long name goes out as it is; with another it carries it.
    static constexpr QLatin1String kDefaultShortName{"Ostrella"};

    // `data`: the first 512 bytes to send. `clock` paces the output and the read thread and
    // times the keep-alive, the input sampling and the poll cycle (tests hand in a manual one).
    ARTNETMasterNode(const QString& shortName, const QString& longName, const QString& ip, const uint8_t* data,
        Clock& clock = Clock::steady());
    // Also stops what stopDestroy() stops.
    ~ARTNETMasterNode() override;
    ARTNETMasterNode(const ARTNETMasterNode&) = delete;
    ARTNETMasterNode& operator=(const ARTNETMasterNode&) = delete;

    // Ends the timers and threads (joining them) and destroys the library node.
    void stopDestroy();

    // Copies at most 512 bytes into buffer `port` (0 or 1) under its lock.
    void updateOutputData(const uint8_t* data, int port, int numChannels) override;
    Clock::TimePoint beginFade() override { return pacer_.beginFade(); }
    void sendFadeStep(const uint8_t* data, int port, int numChannels, bool moreToCome) override;
    // A copy of buffer `port` (0: input, 1: output), taken under its lock.
    Frame buffer(int port) const;
    bool buffer(int port, DmxFrame& frame) const override;
    // The library node exists and its socket is open.
    bool isConnected() const override { return isConnected_; }
    uint64_t sendErrorCount() const { return sendErrors_; }
    // The rate of both threads from their next round on, as a whole number of rounds a
    // second (at least 1).
    void setFPS(float framesPerSecond) override;
    uint64_t frameRate() const { return frameRate_; }

    void setSubnet(uint64_t subnet);
    void setOutPort(uint64_t portAddress);
    void setInPort(uint64_t portAddress);
    void setPortEnabled(bool enabled, PortDirection direction);
    void setShortName(const QString& name);
    void setLongName(const QString& name);
    void setPassthroughEnabled(bool enabled) { passthroughEnabled_ = enabled; }
    bool powerSavingEnabled() const { return powerSavingEnabled_; }
    void setPowerSavingEnabled(bool enabled) { powerSavingEnabled_ = enabled; }
    bool readInBackgroundMode() const { return readInBackgroundMode_; }
    void setInBackgroundMode(bool inBackground) { readInBackgroundMode_ = inBackground; }
    ARTNETMasterNodeDelegate* delgate() const { return delegate_; }
    void setDelegate(ARTNETMasterNodeDelegate* delegate) { delegate_ = delegate; }
    bool isInputOn() const { return isInputOn_; }

    QString shortName() const { return shortName_; }
    QString longName() const { return longName_; }
    QString ipAddress() const { return ipAddress_; }
    void setIPAddress(const QString& address) { ipAddress_ = address; }
    QString unicastAddress() const;
    void setUnicastAddress(const QString& address);
    // Unicast is chosen but no target is stored, or the stored one is garbage or no IPv4
    // address: nothing is sent (an operator who chose unicast may not want broadcast on the
    // network), and this says why, naming the target; empty while the target is usable. Main
    // thread.
    QString unusableTarget() const { return unusableTarget_; }
    // Called on the main thread whenever unusableTarget() changes.
    void setUnusableTargetHandler(std::function<void()> handler) { unusableTargetHandler_ = std::move(handler); }
    uint32_t lastReadTime() const;
    std::optional<Clock::TimePoint> lastPollDate() const { return lastPollDate_; }
    artnet_node node() const { return node_; }

    // The poll cycle.
    void pollArtNet();
    void artPollDidReply();
    void pollResultsArtNet();
    void cleanupNodeList();
    ArtNetNodeEntryList nodeListforNode(artnet_node node);
    void resetNodeListforNode(artnet_node node);
    // The library's node list as entries, keeping only nodes in the /16 of `localAddress`.
    static ArtNetNodeEntryList nodeEntries(artnet_node_list list, const std::optional<QString>& localAddress);

    void artNetOutputModeDidChange();
    void sendInputDataChangeNotification();

    // Whether an output round sends: always without power saving, else for a new frame or
    // when the last send is keepAliveSeconds old.
    static bool roundSends(bool powerSaving, bool updated, Clock::TimePoint lastWrite, Clock::TimePoint now);

private:
    // What storing a frame did to the output buffer: nothing (another port, or no frame), or
    // it holds the frame now, changed or as it was.
    enum class Stored { NotOutput, Unchanged, Changed };
    // Copies the frame into the port's buffer.
    Stored storeFrame(const uint8_t* data, int port, int numChannels);
    void resendHeldFrame();
    // The universe the input port listens on, as the library builds it from subnet and port.
    uint64_t inputUniverse() const;
    // Empties the input buffer when the input no longer listens on `universe`.
    void forgetInputUnlessHeard(uint64_t universe);
    void setUp(const QString& shortName, const QString& longName, const uint8_t* data);
    // Takes the stored target when there is data; without data, `keepWithoutData` leaves the
    // address as it was, otherwise it becomes "".
    void readUnicastTarget(bool keepWithoutData);
    QString unusableReason(bool isData, bool isReadable) const;
    // The entry is the console itself (its library node's address, or its own as last listed).
    bool isOwnEntry(const ArtNetNodeEntry& entry) const;
    void adoptOutputPort(
        const ArtNetNodeEntry::Numbers& types, const ArtNetNodeEntry::Numbers& universes, size_t ports);
    void adoptInputPort(const ArtNetNodeEntry::Numbers& types, const ArtNetNodeEntry::Numbers& universes, size_t ports);
    void setUnusableTarget(const QString& reason);
    void startReading();
    void stopReading();
    void startInput() { inputEnabled_ = true; }
    void stopInput() { inputEnabled_ = false; }
    void startOutput();
    void stopOutput();
    void startThread(
        const char* purpose, std::atomic<bool>& runFlag, std::thread& thread, void (ARTNETMasterNode::*loop)());
    void stopThread(std::atomic<bool>& runFlag, std::thread& thread);
    void outputLoop();
    // Whether the round sent (or decided to send) a packet; `always` sends whatever the
    // power saving says (a fade's step).
    bool sendRound(bool always);
    void noteSendResult(int result);
    void readLoop();
    Clock::Duration roundPeriod() const;
    // Run `work` on the main loop later, unless the node has stopped by then.
    void performOnMainThread(void (ARTNETMasterNode::*work)());
    std::shared_ptr<Timer> scheduleTimer(double seconds, bool repeats, void (ARTNETMasterNode::*work)());
    void invalidateTimers();
    void schedulePoll();

    static int dmxInputHandler(artnet_node node, int port, void* data);
    static int pollReplyHandler(artnet_node node, void* packet, void* data);

    Clock& clock_;
    SendPacer pacer_{clock_};
    artnet_node node_ = nullptr;
    std::atomic<bool> isConnected_ = false;
    std::atomic<bool> readEnabled_ = false;
    std::atomic<bool> inputEnabled_ = false;
    std::atomic<bool> outputEnabled_ = false;
    std::atomic<bool> isInputOn_ = false;
    std::atomic<bool> isOutputOn_ = false;
    std::atomic<bool> passthroughEnabled_ = false;
    std::atomic<bool> powerSavingEnabled_ = false;
    std::atomic<bool> readInBackgroundMode_ = false;
    std::atomic<bool> outputUpdated_ = false;
    std::atomic<bool> shouldUniCast_ = false;
    std::atomic<uint64_t> frameRate_ = kDefaultFrameRate;
    uint64_t subnet_ = 0;
    uint64_t inPort_ = 0;
    uint64_t outPort_ = 0;
    QString shortName_;
    QString longName_;
    QString ipAddress_;

    mutable std::mutex writeLock_; // buffer 1 and outputUpdated_ together
    mutable std::mutex inputLock_; // buffer 0 and the sampler
    std::array<Frame, 2> buffers_{};
    ArtNetInputSampler sampler_;
    std::atomic<Clock::TimePoint> lastWriteDate_;
    CrossThreadValue<std::string> unicastAddress_; // dotted IPv4 text, "" for none
    std::atomic<bool> targetUnusable_ = false;
    QString unusableTarget_;
    std::function<void()> unusableTargetHandler_;

    ARTNETMasterNodeDelegate* delegate_ = nullptr;
    std::optional<Clock::TimePoint> lastPollDate_;
    std::shared_ptr<Timer> pollTimer_;
    std::shared_ptr<Timer> pollResultTimer_;
    std::shared_ptr<Timer> cleanupTimer_;
    bool polling_ = false;
    int pollCount_ = 0;

    std::thread outputThread_;
    std::thread readThread_;
    // Ends the read thread's sleep, so that stopping it never waits for the clock.
    Wakeup readStopped_;
    // Work queued for the main loop does nothing once the node has stopped.
    LifetimeGuard lifetime_;
    std::atomic<uint64_t> sendErrors_ = 0;
    bool sendFailing_ = false; // output thread only
};
