#include "net/ARTNETMasterNode.h"

#include "artnet/ArtNetNode.h"
#include "artnet/ArtNetPacket.h"
#include "net/NetNotifications.h"
#include "net/ttimer.h"
#include "platform/foundation/FramePacer.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RealtimeScheduling.h"
#include "platform/foundation/ThreadStart.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInterfaces.h"
#include "show/ArtNetNodeEntry.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>

namespace {
constexpr int kLibraryPort = 0;
constexpr double kCleanupIntervalSeconds = 15.0;
// Port types of a reply's DMX ports, by the way DMX goes.
constexpr int kOutputPortType = ARTNET_ENABLE_OUTPUT;
constexpr int kInputPortType = ARTNET_ENABLE_INPUT;
constexpr int kBothWaysPortType = ARTNET_ENABLE_OUTPUT | ARTNET_ENABLE_INPUT;

UserDefaults& defaults()
{
    return UserDefaults::standard();
}

uint8_t lowByte(uint64_t value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

// The node entry stored in the settings, when there is one.
std::shared_ptr<ArtNetNodeEntry> storedOutputNode(bool* isData)
{
    const std::optional<QByteArray> data = defaults().dataForKey(SettingsKey::ArtNetOutputNode);
    *isData = data.has_value();
    if (!data)
        return nullptr;
    static const ArchiveClassRegistry classes{ArchiveClassRegistry::entry<ArtNetNodeEntry>()};
    return KeyedUnarchiver::unarchiveObject<ArtNetNodeEntry>(*data, classes);
}

// Of a stored address that is no IPv4 address, the log and the status show this much.
constexpr qsizetype kLongestShownAddress = 64;

bool isIPv4Text(const QString& text)
{
    in_addr address{};
    return inet_pton(AF_INET, text.toLatin1().constData(), &address) == 1;
}

QString macText(const uint8_t mac[6])
{
    return QString::asprintf("%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}
} // namespace

ARTNETMasterNode::ARTNETMasterNode(
    const QString& shortName, const QString& longName, const QString& ip, const uint8_t* data, Clock& clock)
    : clock_(clock)
    , sampler_(now_ms(clock))
{
    shouldUniCast_ = defaults().boolForKey(SettingsKey::ArtNetOutputMode);
    readUnicastTarget(false);
    lastWriteDate_ = clock_.now();
    lastPollDate_ = clock_.now();
    passthroughEnabled_ = defaults().boolForKey(SettingsKey::PassthroughEnabled);
    powerSavingEnabled_ = defaults().boolForKey(SettingsKey::PowerSavingEnabled);

    node_ = artnet_new(nullptr, 0);
    ipAddress_ = ip;
    if (node_)
        setUp(shortName, longName, data);
    else
        Log::warning("Art-Net: no node: %s", artnet_strerror().c_str());

    pollArtNet();
    cleanupTimer_ = scheduleTimer(kCleanupIntervalSeconds, true, &ARTNETMasterNode::cleanupNodeList);
    NotificationCenter::defaultCenter().addObserver(
        NotificationName::ArtNetOutputModeDidChange, nullptr, [this] { artNetOutputModeDidChange(); }, this);
}

void ARTNETMasterNode::setUp(const QString& shortName, const QString& longName, const uint8_t* data)
{
    uint8_t mac[ARTNET_MAC_SIZE] = {};
    getEn0MACAddress(mac);
    defaults().setString(SettingsKey::WiFiMACAddress, macText(mac));
    artnet_setmacaddress(node_, mac);
    artnet_set_node_type(node_, ARTNET_SRV);
    setShortName(shortName);
    setLongName(longName);
    artnet_set_dmx_handler(node_, dmxInputHandler, this);
    subnet_ = static_cast<uint64_t>(defaults().integerForKey(SettingsKey::ArtNetSubnet));
    artnet_set_handler(node_, ARTNET_REPLY_HANDLER, pollReplyHandler, this);
    artnet_set_subnet_addr(node_, lowByte(subnet_));
    isInputOn_ = defaults().boolForKey(SettingsKey::NodeInputEnabled);
    isOutputOn_ = defaults().boolForKey(SettingsKey::NodeOutputEnabled);
    artnet_set_port_type(node_, kLibraryPort, ARTNET_ENABLE_INPUT | ARTNET_ENABLE_OUTPUT, ARTNET_PORT_DMX);
    inPort_ = static_cast<uint64_t>(defaults().integerForKey(SettingsKey::ArtNetInPortAddress));
    outPort_ = static_cast<uint64_t>(defaults().integerForKey(SettingsKey::ArtNetPortAddress));
    // Both addresses are given whether or not their port is on, so that a port switched on
    // later uses its own universe.
    artnet_set_port_addr(node_, kLibraryPort, ARTNET_OUTPUT_PORT, lowByte(inPort_));
    if (!isInputOn_)
        artnet_setinputportactive(node_, kLibraryPort, 0);
    artnet_set_port_addr(node_, kLibraryPort, ARTNET_INPUT_PORT, lowByte(outPort_));
    artnet_setoutputportactive(node_, kLibraryPort, isOutputOn_ ? 1 : 0);

    isConnected_ = artnet_start(node_) == ARTNET_EOK;
    if (!isConnected_) {
        Log::warning("Art-Net: %s", artnet_strerror().c_str());
        return;
    }
    startReading();
    startInput();
    // Held also while the output is off, so that switching it on starts from the frame on
    // stage rather than from a blank one.
    if (data) {
        std::lock_guard lock(writeLock_);
        std::copy_n(data, ARTNET_MAX_DMX, buffers_[kOutputBufferIndex].begin());
    }
    if (isOutputOn_)
        startOutput();
}

ARTNETMasterNode::~ARTNETMasterNode()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    delegate_ = nullptr;
    stopDestroy();
}

void ARTNETMasterNode::stopDestroy()
{
    invalidateTimers();
    readInBackgroundMode_ = false;
    isInputOn_ = false;
    stopReading();
    stopInput();
    stopOutput();
    if (node_) {
        artnet_stop(node_);
        artnet_destroy(node_);
        node_ = nullptr;
    }
    isConnected_ = false;
    // Work still queued for the main loop finds the node gone.
    lifetime_.end();
}

void ARTNETMasterNode::invalidateTimers()
{
    for (std::shared_ptr<Timer>* timer : {&pollTimer_, &pollResultTimer_, &cleanupTimer_}) {
        if (*timer)
            (*timer)->invalidate();
        timer->reset();
    }
}

void ARTNETMasterNode::updateOutputData(const uint8_t* data, int port, int numChannels)
{
    // A frame the buffer holds already (each frame of a stack's hold) wakes no round: the next
    // round sends it anyway, unless power saving keeps the rounds to frames handed over.
    const Stored stored = storeFrame(data, port, numChannels);
    if (stored == Stored::Changed || (stored == Stored::Unchanged && powerSavingEnabled_))
        pacer_.frameArrived();
}

void ARTNETMasterNode::sendFadeStep(const uint8_t* data, int port, int numChannels, bool moreToCome)
{
    // Stored and sent in one turn of the pacer, so that no round sends the step as well.
    const auto storeAndSend = [&] {
        if (storeFrame(data, port, numChannels) != Stored::NotOutput)
            sendRound(true);
    };
    if (port != kOutputBufferIndex || !pacer_.sendFadeStep(moreToCome, storeAndSend))
        storeFrame(data, port, numChannels);
}

ARTNETMasterNode::Stored ARTNETMasterNode::storeFrame(const uint8_t* data, int port, int numChannels)
{
    if (port < kInputBufferIndex || port > kOutputBufferIndex || !data)
        return Stored::NotOutput;
    std::lock_guard lock(port == kOutputBufferIndex ? writeLock_ : inputLock_);
    lastWriteDate_ = clock_.now();
    outputUpdated_ = true;
    const int count = std::clamp(numChannels, 0, ARTNET_MAX_DMX);
    Frame& buffer = buffers_[port];
    const bool changed = !std::equal(data, data + count, buffer.begin());
    std::copy_n(data, count, buffer.begin());
    if (port != kOutputBufferIndex)
        return Stored::NotOutput;
    return changed ? Stored::Changed : Stored::Unchanged;
}

ARTNETMasterNode::Frame ARTNETMasterNode::buffer(int port) const
{
    const int index = std::clamp(port, kInputBufferIndex, kOutputBufferIndex);
    std::lock_guard lock(index == kOutputBufferIndex ? writeLock_ : inputLock_);
    return buffers_[index];
}

bool ARTNETMasterNode::buffer(int port, DmxFrame& frame) const
{
    frame = buffer(port);
    return true;
}

void ARTNETMasterNode::setFPS(float framesPerSecond)
{
    frameRate_ = framesPerSecond >= 1 ? static_cast<uint64_t>(framesPerSecond) : 1;
}

Clock::Duration ARTNETMasterNode::roundPeriod() const
{
    return secondsToDuration(1.0 / static_cast<double>(frameRate_.load()));
}

uint32_t ARTNETMasterNode::lastReadTime() const
{
    std::lock_guard lock(inputLock_);
    return sampler_.lastReadTime();
}

void ARTNETMasterNode::setSubnet(uint64_t subnet)
{
    if (!node_)
        return;
    const uint64_t heardBefore = inputUniverse();
    subnet_ = subnet;
    artnet_set_subnet_addr(node_, lowByte(subnet));
    resendHeldFrame();
    forgetInputUnlessHeard(heardBefore);
}

void ARTNETMasterNode::setOutPort(uint64_t portAddress)
{
    if (!node_)
        return;
    outPort_ = portAddress;
    artnet_set_port_addr(node_, kLibraryPort, ARTNET_INPUT_PORT, lowByte(portAddress));
    resendHeldFrame();
}

// A new universe or destination hears the frame on stage in the next round, not at the next
// change or the keep-alive of power saving.
void ARTNETMasterNode::resendHeldFrame()
{
    {
        std::lock_guard lock(writeLock_);
        outputUpdated_ = true;
    }
    pacer_.frameArrived();
}

void ARTNETMasterNode::setInPort(uint64_t portAddress)
{
    if (!node_)
        return;
    const uint64_t heardBefore = inputUniverse();
    inPort_ = portAddress;
    artnet_set_port_addr(node_, kLibraryPort, ARTNET_OUTPUT_PORT, lowByte(portAddress));
    forgetInputUnlessHeard(heardBefore);
}

uint64_t ARTNETMasterNode::inputUniverse() const
{
    return ArtNet::universeOf(lowByte(subnet_), lowByte(inPort_));
}

// The input buffer holds what the input universe sent. Moved to another universe, it holds
// nothing until that one sends: the old universe's levels would show on the monitor as the
// new one's and go into every cue recorded from the input (mixed into the new one's when it
// sends fewer channels).
void ARTNETMasterNode::forgetInputUnlessHeard(uint64_t universe)
{
    if (inputUniverse() == universe)
        return;
    {
        std::lock_guard lock(inputLock_);
        buffers_[kInputBufferIndex].fill(0);
    }
    sendInputDataChangeNotification();
}

void ARTNETMasterNode::setPortEnabled(bool enabled, PortDirection direction)
{
    if (direction == PortDirection::Output) {
        if (enabled)
            startOutput();
        else
            stopOutput();
        artnet_setoutputportactive(node_, kLibraryPort, enabled ? 1 : 0);
        isOutputOn_ = enabled;
    } else {
        artnet_set_dmx_handler(node_, enabled ? dmxInputHandler : nullptr, this);
        artnet_setinputportactive(node_, kLibraryPort, enabled ? 1 : 0);
        isInputOn_ = enabled;
    }
}

void ARTNETMasterNode::setShortName(const QString& name)
{
    if (!node_)
        return;
    shortName_ = name;
    artnet_set_short_name(node_, name.toUtf8().constData());
}

void ARTNETMasterNode::setLongName(const QString& name)
{
    if (!node_)
        return;
    longName_ = name;
    const QString text = shortName_ == kDefaultShortName ? name : QStringLiteral("%1 (%2)").arg(name, shortName_);
    artnet_set_long_name(node_, text.toUtf8().constData());
}

QString ARTNETMasterNode::unicastAddress() const
{
    return QString::fromStdString(unicastAddress_.get());
}

void ARTNETMasterNode::setUnicastAddress(const QString& address)
{
    unicastAddress_.set(address.toStdString());
}

void ARTNETMasterNode::readUnicastTarget(bool keepWithoutData)
{
    bool isData = false;
    const std::shared_ptr<ArtNetNodeEntry> target = storedOutputNode(&isData);
    if (isData)
        setUnicastAddress(shouldUniCast_ && target ? target->ip().value_or(QString()) : QString());
    else if (!keepWithoutData)
        setUnicastAddress(QString());
    setUnusableTarget(shouldUniCast_ ? unusableReason(isData, target != nullptr) : QString());
}

QString ARTNETMasterNode::unusableReason(bool isData, bool isReadable) const
{
    const QString address = unicastAddress();
    if (isData && !isReadable)
        return QStringLiteral("the stored target cannot be read");
    if (address.isEmpty())
        return isData ? QStringLiteral("the stored target has no address") : QStringLiteral("no target is stored");
    if (!isIPv4Text(address))
        return QStringLiteral("\"%1\" is no IPv4 address").arg(address.left(kLongestShownAddress));
    return {};
}

// Logged once as the target becomes unusable, not at every frame.
void ARTNETMasterNode::setUnusableTarget(const QString& reason)
{
    if (reason == unusableTarget_)
        return;
    unusableTarget_ = reason;
    targetUnusable_ = !reason.isEmpty();
    if (targetUnusable_)
        Log::warning(QStringLiteral("Art-Net: unicast target unusable: %1; nothing is sent").arg(reason));
    if (unusableTargetHandler_)
        unusableTargetHandler_();
}

void ARTNETMasterNode::startReading()
{
    startThread("Art-Net read", readEnabled_, readThread_, &ARTNETMasterNode::readLoop);
}

void ARTNETMasterNode::stopReading()
{
    readEnabled_ = false;
    readStopped_.raise();
    stopThread(readEnabled_, readThread_);
}

void ARTNETMasterNode::startOutput()
{
    startThread("Art-Net output", outputEnabled_, outputThread_, &ARTNETMasterNode::outputLoop);
}

void ARTNETMasterNode::stopOutput()
{
    outputEnabled_ = false;
    pacer_.stop();
    stopThread(outputEnabled_, outputThread_);
}

// A node has at most one thread of each kind; one already running keeps running.
void ARTNETMasterNode::startThread(
    const char* purpose, std::atomic<bool>& runFlag, std::thread& thread, void (ARTNETMasterNode::*loop)())
{
    powerSavingEnabled_ = defaults().boolForKey(SettingsKey::PowerSavingEnabled);
    if (!isConnected_ || thread.joinable())
        return;
    runFlag = true;
    thread = ThreadStart::start(purpose, [this, loop] { (this->*loop)(); });
    if (!thread.joinable())
        runFlag = false;
}

// The thread ends after the round in progress.
void ARTNETMasterNode::stopThread(std::atomic<bool>& runFlag, std::thread& thread)
{
    runFlag = false;
    if (thread.joinable())
        thread.join();
}

bool ARTNETMasterNode::roundSends(bool powerSaving, bool updated, Clock::TimePoint lastWrite, Clock::TimePoint now)
{
    return !powerSaving || updated || now - lastWrite >= secondsToDuration(kKeepAliveSeconds);
}

// The pacer sends only while this thread runs, so no fade's step leaves once stopOutput returns.
void ARTNETMasterNode::outputLoop()
{
    RealtimeScheduling::raiseCurrentThread();
    pacer_.start(roundPeriod());
    while (outputEnabled_)
        pacer_.round(roundPeriod(), !powerSavingEnabled_, [this] { return sendRound(false); });
    pacer_.stop();
}

bool ARTNETMasterNode::sendRound(bool always)
{
    const Clock::TimePoint now = clock_.now();
    Frame frame;
    {
        std::lock_guard lock(writeLock_);
        if (!always && !roundSends(powerSavingEnabled_, outputUpdated_, lastWriteDate_, now))
            return false;
        frame = buffers_[kOutputBufferIndex];
        outputUpdated_ = false;
    }
    if (!shouldUniCast_)
        noteSendResult(artnet_send_dmx(node_, kLibraryPort, ARTNET_MAX_DMX, frame.data()));
    else if (!targetUnusable_)
        noteSendResult(
            artnet_send_dmx_unicast(node_, unicastAddress_.get().c_str(), kLibraryPort, ARTNET_MAX_DMX, frame.data()));
    lastWriteDate_ = now;
    return true;
}

// A failing network is logged once when it starts failing, not at every frame.
void ARTNETMasterNode::noteSendResult(int result)
{
    if (result != ARTNET_ENET) {
        sendFailing_ = false;
        return;
    }
    const uint64_t errors = ++sendErrors_;
    if (!sendFailing_)
        Log::warning("Art-Net: %s; %llu failed sends so far", artnet_strerror().c_str(),
            static_cast<unsigned long long>(errors));
    sendFailing_ = true;
}

void ARTNETMasterNode::readLoop()
{
    // It takes the node's lock that every send takes: preempted while holding it at a lower
    // priority, it would hold the output thread's frames back.
    RealtimeScheduling::raiseCurrentThread();
    FramePacer pacer(clock_);
    while (readEnabled_) {
        artnet_read(node_, 0);
        pacer.wait(roundPeriod(), readStopped_);
    }
}

int ARTNETMasterNode::dmxInputHandler(artnet_node node, int port, void* data)
{
    auto* self = static_cast<ARTNETMasterNode*>(data);
    if (!self || !self->isInputOn_ || port != kLibraryPort || self->readInBackgroundMode_)
        return 0;
    const uint32_t now = now_ms(self->clock_);
    {
        std::lock_guard lock(self->inputLock_);
        if (!self->sampler_.isDue(now))
            return 0;
    }
    int length = 0;
    const uint8_t* received = artnet_read_dmx(node, port, &length);
    if (!received)
        return 0;
    bool taken;
    {
        std::lock_guard lock(self->inputLock_);
        taken = self->sampler_.takeIn(now, std::span(received, static_cast<size_t>(length)),
            self->buffers_[kInputBufferIndex], self->powerSavingEnabled_);
    }
    if (taken)
        self->performOnMainThread(&ARTNETMasterNode::sendInputDataChangeNotification);
    return 0;
}

int ARTNETMasterNode::pollReplyHandler(artnet_node, void*, void* data)
{
    // Handed over without waiting, so that stopping the node never waits on the main thread.
    static_cast<ARTNETMasterNode*>(data)->performOnMainThread(&ARTNETMasterNode::artPollDidReply);
    return 0;
}

std::shared_ptr<Timer> ARTNETMasterNode::scheduleTimer(double seconds, bool repeats, void (ARTNETMasterNode::*work)())
{
    return Timer::scheduledTimer(seconds, repeats, lifetime_.guarded([this, work] { (this->*work)(); }));
}

void ARTNETMasterNode::performOnMainThread(void (ARTNETMasterNode::*work)())
{
    lifetime_.performOnMainThread([this, work] { (this->*work)(); });
}

void ARTNETMasterNode::sendInputDataChangeNotification()
{
    if (delegate_)
        delegate_->displayInputInfo();
}

// A picked node takes the console's output to its first port that puts network DMX out and
// its input to the last port that puts DMX onto the network, so that the node hears the
// console without being set up by hand. The console's own entry changes nothing: its ports
// mirror the console's, and adopting them would swap the console's universes.
void ARTNETMasterNode::artNetOutputModeDidChange()
{
    shouldUniCast_ = defaults().boolForKey(SettingsKey::ArtNetOutputMode);
    readUnicastTarget(true);
    resendHeldFrame();
    bool isData = false;
    const std::shared_ptr<ArtNetNodeEntry> target = storedOutputNode(&isData);
    if (!shouldUniCast_ || !target || isOwnEntry(*target))
        return;
    const auto types = target->portTypes();
    const auto outputs = target->outputUniverses();
    const auto inputs = target->inputUniverses();
    if (!types || !outputs || !inputs || types->empty() || types->size() != outputs->size()
        || types->size() != inputs->size())
        return;
    const std::optional<int> subnet = target->subnet();
    if (subnet && *subnet != ArtNetNodeEntry::kNoSubnet) {
        setSubnet(static_cast<uint64_t>(*subnet));
        defaults().setInteger(SettingsKey::ArtNetSubnet, *subnet);
    }
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::ArtNetSubnetDidChange);
    const size_t ports = std::min(types->size(), static_cast<size_t>(std::max(target->numPorts().value_or(0), 0)));
    adoptOutputPort(*types, *outputs, ports);
    center.post(NotificationName::MasterNodeOutputEnabledDidChange);
    adoptInputPort(*types, *inputs, ports);
    center.post(NotificationName::MasterNodeInputEnabledDidChange);
}

bool ARTNETMasterNode::isOwnEntry(const ArtNetNodeEntry& entry) const
{
    if (!node_)
        return false;
    char own[INET_ADDRSTRLEN] = {};
    const in_addr address = node_->address();
    inet_ntop(AF_INET, &address, own, sizeof own);
    const QString ip = entry.ip().value_or(QString());
    return ip == QLatin1String(own) || (!ipAddress_.isEmpty() && ip == ipAddress_);
}

// The first port that puts network DMX out takes the console's output.
void ARTNETMasterNode::adoptOutputPort(
    const ArtNetNodeEntry::Numbers& types, const ArtNetNodeEntry::Numbers& universes, size_t ports)
{
    for (size_t i = 0; i < ports; ++i) {
        if (types[i] != kOutputPortType && types[i] != kBothWaysPortType)
            continue;
        defaults().setBool(SettingsKey::NodeOutputEnabled, true);
        const int address = universes[i] & 0x0F;
        setOutPort(static_cast<uint64_t>(address));
        defaults().setInteger(SettingsKey::ArtNetPortAddress, address);
        if (address == defaults().integerForKey(SettingsKey::ArtNetInPortAddress))
            defaults().setInteger(SettingsKey::ArtNetInPortAddress, address == 0 ? 1 : address - 1);
        return;
    }
}

// The last port that puts DMX onto the network on a universe other than the console's output
// feeds the console's input.
void ARTNETMasterNode::adoptInputPort(
    const ArtNetNodeEntry::Numbers& types, const ArtNetNodeEntry::Numbers& universes, size_t ports)
{
    for (size_t j = 0; j < ports; ++j) {
        if ((types[j] != kInputPortType && types[j] != kBothWaysPortType)
            || defaults().integerForKey(SettingsKey::ArtNetPortAddress) == universes[j])
            continue;
        defaults().setBool(SettingsKey::NodeInputEnabled, true);
        const int address = universes[j] & 0x0F;
        setInPort(static_cast<uint64_t>(address));
        defaults().setInteger(SettingsKey::ArtNetInPortAddress, address);
        if (address == defaults().integerForKey(SettingsKey::ArtNetPortAddress))
            defaults().setInteger(SettingsKey::ArtNetPortAddress, address == 0 ? 1 : address - 1);
    }
}
