/*
 * Fuzz target built around one node that lives as long as the process. The first input creates and
 * configures it, and later inputs reuse it. Each input goes straight to handleDatagram, with no
 * socket involved, and the handlers run from there on whatever the node accepted.
 */
#include "artnet/ArtNetNode.h"
#include "artnet/artnet.h"

#include <arpa/inet.h>
#include <cstring>

// Feeds each input to the node's receive path as one datagram, with handlers that read what
// the node took in, as the console's handlers do.
namespace {
int readDmx(artnet_node node, int port, void*)
{
    int length = 0;
    const uint8_t* data = artnet_read_dmx(node, port, &length);
    // Volatile keeps the compiler from removing the loop, whose reads are the point of the
    // handler.
    volatile uint8_t sum = 0;
    for (int i = 0; i < length; ++i)
        sum = sum + data[i];
    return 0;
}

int readReply(artnet_node node, void* packet, void*)
{
    const auto* reply = static_cast<const ArtNet::PollReplyPacket*>(packet);
    // The search is bounded by the field size, so a name without a terminator cannot lead it past
    // the array.
    volatile size_t nameLength = strnlen(reply->shortName.data(), reply->shortName.size());
    (void)nameLength;
    artnet_node_list list = artnet_get_nl(node);
    for (artnet_node_entry entry = artnet_nl_first(list); entry; entry = artnet_nl_next(list))
        nameLength = strnlen(entry->longName.data(), entry->longName.size());
    return 0;
}

ArtNetNode& node()
{
    static ArtNetNode* node = [] {
        in_addr address{};
        in_addr broadcast{};
        inet_pton(AF_INET, "127.0.0.1", &address);
        inet_pton(AF_INET, "127.255.255.255", &broadcast);
        auto* made = new ArtNetNode(address, broadcast);
        artnet_set_port_type(made, 0, ARTNET_ENABLE_INPUT | ARTNET_ENABLE_OUTPUT, ARTNET_PORT_DMX);
        artnet_set_dmx_handler(made, readDmx, nullptr);
        artnet_set_handler(made, ARTNET_REPLY_HANDLER, readReply, nullptr);
        return made;
    }();
    return *node;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    in_addr from{};
    from.s_addr = htonl(INADDR_LOOPBACK);
    node().handleDatagram(std::span<const uint8_t>(data, size), from);
    // Empties the node list, so entries from one input do not pile up for the next.
    artnet_nl_flush(artnet_get_nl(&node()));
    return 0;
}
