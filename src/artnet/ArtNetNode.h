#pragma once

#include "artnet/ArtNetNodeList.h"
#include "artnet/ArtNetPacket.h"
#include "artnet/artnet.h"
#include "platform/foundation/LogThrottle.h"
#include "platform/net/DatagramSocket.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The state behind an artnet_node handle. The artnet_* functions check their arguments and
// report errors; this class keeps the settings, builds and handles the packets and owns the
// socket. State is guarded by one lock; handlers are called after it is released.
class ArtNetNode {
public:
    ArtNetNode(in_addr address, in_addr broadcast);
    ArtNetNode(in_addr address, in_addr broadcast, std::unique_ptr<DatagramSocket> socket);

    bool start();
    void stop();
    bool isRunning() const;
    in_addr address() const { return address_; }
    int socketDescriptor() const;

    void setNodeType(artnet_node_type type);
    bool isServer() const;
    void setShortName(const char* name);
    void setLongName(const char* name);
    void setSubnet(uint8_t subnet);
    void setPortType(int port, uint8_t type);
    void setPortAddress(int port, artnet_port_dir direction, uint8_t address);
    void setDmxHandler(artnet_dmx_callback handler, void* data);
    void setReplyHandler(artnet_packet_callback handler, void* data);
    void setInputPortStatus(int port, uint8_t status);
    void setOutputPortStatus(int port, uint8_t status);
    // False once the node has been started.
    bool setMacAddress(std::span<const uint8_t, ArtNet::kMacLength> mac);

    enum class SendResult { Sent, NotRunning, PortDisabled, NetworkError };
    // Nothing: the broadcast address. The port's sequence advances whatever the send did. A
    // network error leaves its cause in `error`.
    SendResult sendDmx(
        int port, std::span<const uint8_t> data, std::optional<in_addr> destination, std::error_code& error);
    bool sendPoll(std::optional<in_addr> destination, uint8_t talkToMe);

    // False on a socket error.
    bool read(int timeoutMs);
    // The receive path for one datagram: length checks, state, replies and handlers.
    void handleDatagram(std::span<const uint8_t> datagram, in_addr from);
    std::span<const uint8_t> receivedDmx(int port) const;
    // Datagrams read and dropped: longer than any packet, or not Art-Net this node handles.
    // A flood of them is logged at most once a second, with the count.
    uint64_t droppedDatagrams() const { return dropped_; }

    // The ArtPollReply the node sends next; each one advances the reply counter.
    std::vector<uint8_t> nextPollReply();
    ArtNetNodeList& nodeList() { return nodeList_; }

private:
    struct InputPort { // takes DMX in, sends it onto the network
        uint8_t address = 0;
        uint8_t status = ARTNET_PORT_ENABLED;
        uint8_t sequence = 0;
    };
    struct OutputPort { // takes DMX from the network
        uint8_t address = 0;
        uint8_t status = ARTNET_PORT_ENABLED;
        int length = 0;
        std::array<uint8_t, ArtNet::kMaxDmx> data{};
    };

    uint8_t universeOf(uint8_t portAddress) const;
    ArtNet::PollReplyPacket pollReplyLocked();
    std::error_code sendLocked(std::span<const uint8_t> datagram, in_addr destination);
    void handleDmx(const ArtNet::DmxPacket& packet);
    void handlePoll(in_addr from);
    void handlePollReply(ArtNet::PollReplyPacket& packet);
    void drop(const QString& reason);

    const in_addr address_;
    const in_addr broadcast_;
    mutable std::mutex mutex_;
    const std::unique_ptr<DatagramSocket> socket_;
    bool running_ = false;
    artnet_node_type type_ = ARTNET_NODE;
    std::string shortName_;
    std::string longName_;
    uint8_t subnet_ = 0;
    std::array<uint8_t, ArtNet::kMacLength> mac_{};
    std::array<uint8_t, ArtNet::kMaxPorts> portTypes_{};
    std::array<InputPort, ArtNet::kMaxPorts> inputs_{};
    std::array<OutputPort, ArtNet::kMaxPorts> outputs_{};
    uint16_t reportCode_ = 0x0001; // power on, all well
    int replyCount_ = 0;
    artnet_dmx_callback dmxHandler_ = nullptr;
    void* dmxHandlerData_ = nullptr;
    artnet_packet_callback replyHandler_ = nullptr;
    void* replyHandlerData_ = nullptr;
    ArtNetNodeList nodeList_;
    LogThrottle droppedLog_;
    std::atomic<uint64_t> dropped_ = 0;
};
