#pragma once

// The console's Art-Net library: one node on the Art-Net UDP port that sends ArtDmx
// (broadcast or to one address), receives ArtDmx into its ports, answers ArtPoll, sends
// ArtPoll and keeps the nodes that reply in a node list.
//
// Port terms: a library input port takes DMX in and puts it on the network; a library
// output port takes DMX from the network. Ports are numbered 0 to ARTNET_MAX_PORTS - 1.
// Functions return ARTNET_EOK or a negative error code; errors with a text keep it as the
// library's last error (artnet_strerror).
//
// Threads: every function may be called from any thread. Handlers run on the thread that
// calls artnet_read, without any library lock held, so they may call back into the library.

#include "artnet/ArtNetPacket.h"

#include <cstdint>
#include <string>

class ArtNetNode;
class ArtNetNodeList;
using artnet_node = ArtNetNode*;
using artnet_node_list = ArtNetNodeList*;
// One node as its last ArtPollReply described it.
using artnet_node_entry = const ArtNet::PollReplyPacket*;

enum artnet_error {
    ARTNET_EOK = 0,
    ARTNET_ENET = -1, // network error
    ARTNET_EMEM = -2, // out of memory
    ARTNET_EARG = -3, // argument error
    ARTNET_ESTATE = -4, // wrong state
    ARTNET_EACTION = -5, // action not possible now
};

inline constexpr int ARTNET_MAX_PORTS = ArtNet::kMaxPorts;
inline constexpr int ARTNET_MAX_DMX = ArtNet::kMaxDmx;
inline constexpr int ARTNET_MAC_SIZE = ArtNet::kMacLength;

enum artnet_node_type { ARTNET_NODE, ARTNET_SRV }; // only a server may send ArtPoll
enum artnet_port_dir { ARTNET_INPUT_PORT = 1, ARTNET_OUTPUT_PORT = 2 };
enum artnet_port_settings : uint8_t { ARTNET_ENABLE_INPUT = 0x40, ARTNET_ENABLE_OUTPUT = 0x80 };
enum artnet_port_data : uint8_t { ARTNET_PORT_DMX = 0x00 };
enum artnet_handler_name { ARTNET_REPLY_HANDLER };

// Port status bytes (GoodInput / GoodOutput of the ArtPollReply).
inline constexpr uint8_t ARTNET_PORT_ACTIVE = 0x80;
inline constexpr uint8_t ARTNET_PORT_ENABLED = 0x00;
inline constexpr uint8_t ARTNET_PORT_DISABLED = 0x08;

// Called after DMX arrived on a library output port; returns 0.
using artnet_dmx_callback = int (*)(artnet_node node, int port, void* data);
// Called after a packet was handled; for ARTNET_REPLY_HANDLER the packet is the
// ArtNet::PollReplyPacket, already entered in the node list. Returns 0.
using artnet_packet_callback = int (*)(artnet_node node, void* packet, void* data);

// A node on the interface that holds `ip`, or with ip null on the console's interface
// ("en0"). Null when there is no such interface. With `verbose`, errors also go to stderr.
artnet_node artnet_new(const char* ip, int verbose);
int artnet_destroy(artnet_node node);
// Opens the socket: ARTNET_ENET when the port cannot be bound. A node is in standby until it
// has been started.
int artnet_start(artnet_node node);
int artnet_stop(artnet_node node);
// Handles the packets that have arrived, waiting at most `timeout` seconds for the first.
int artnet_read(artnet_node node, int timeout);
// The socket descriptor of a started node, else -1.
int artnet_get_sd(artnet_node node);

int artnet_set_node_type(artnet_node node, artnet_node_type type);
int artnet_set_short_name(artnet_node node, const char* name);
int artnet_set_long_name(artnet_node node, const char* name);
int artnet_set_subnet_addr(artnet_node node, uint8_t subnet);
int artnet_set_port_type(artnet_node node, int port, uint8_t settings, artnet_port_data data);
int artnet_set_port_addr(artnet_node node, int port, artnet_port_dir dir, uint8_t address);
// A null handler removes it.
int artnet_set_dmx_handler(artnet_node node, artnet_dmx_callback handler, void* data);
int artnet_set_handler(artnet_node node, artnet_handler_name name, artnet_packet_callback handler, void* data);

// One ArtDmx of a library input port to the broadcast address.
int artnet_send_dmx(artnet_node node, int port, int16_t length, const uint8_t* data);
// One ArtPoll to `ip`, or with ip null to the broadcast address. Servers only.
int artnet_send_poll(artnet_node node, const char* ip, uint8_t talkToMe);
// The last DMX received on a library output port and its length; null on a bad argument.
// The bytes are written only by artnet_read.
const uint8_t* artnet_read_dmx(artnet_node node, int port, int* length);

artnet_node_list artnet_get_nl(artnet_node node);
int artnet_nl_get_length(artnet_node_list list);
// Walks a copy of the list taken by artnet_nl_first; entries stay valid until the next
// artnet_nl_first or artnet_nl_flush. Null past the end.
artnet_node_entry artnet_nl_first(artnet_node_list list);
artnet_node_entry artnet_nl_next(artnet_node_list list);
// Forgets every node in the list.
int artnet_nl_flush(artnet_node_list list);

std::string artnet_strerror();

// Switches a library input port (the console's output): active 1 sets its status to
// ARTNET_PORT_ACTIVE, anything else to ARTNET_PORT_DISABLED; sends refuse a disabled port.
int artnet_setoutputportactive(artnet_node node, int port, int active);
// Switches a library output port (the console's input): active 1 sets its status to
// ARTNET_PORT_ENABLED, anything else to ARTNET_PORT_DISABLED; a disabled port takes no DMX.
int artnet_setinputportactive(artnet_node node, int port, int active);
// The MAC of every ArtPollReply; only in standby (ARTNET_ESTATE once started).
int artnet_setmacaddress(artnet_node node, const uint8_t mac[ARTNET_MAC_SIZE]);
// One ArtDmx of a library input port to the dotted IPv4 address `ip`.
int artnet_send_dmx_unicast(artnet_node node, const char* ip, unsigned int port, int16_t length, const uint8_t* data);
