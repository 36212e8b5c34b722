/*
 * Wraps an ArtNetNode behind plain functions that check their arguments, call the node and turn
 * its answer into an ARTNET_ code or a pointer. A node comes from artnet_new, must be started
 * before artnet_read and the DMX sends work, and is freed by artnet_destroy. Failure texts go
 * through recordError into one string shared by all nodes and threads, so the last text may stem
 * from another thread's call. Some refusals return a code without recording a text, which leaves
 * the older one in place.
 */
#include "artnet/artnet.h"

#include "artnet/ArtNetNode.h"
#include "platform/net/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {
std::mutex errorMutex;
std::string lastError;
// One switch for the whole process: the latest artnet_new decides it for nodes made earlier too.
std::atomic<bool> verboseErrors = false;

// The format attribute lets the compiler check the arguments against the format string, as it does
// for printf.
void recordError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void recordError(const char* format, ...)
{
    // Longer messages are cut to 255 characters plus the terminating null. The text is built
    // before the lock is taken, so errorMutex covers just the assignment.
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (verboseErrors)
        std::fprintf(stderr, "artnet: %s\n", text);
    std::lock_guard lock(errorMutex);
    lastError = text;
}

// Returns from the function that uses it, so it fits only functions that return an error code, and
// __func__ names that function in the text. The do/while (0) makes it a single statement that
// takes a semicolon.
#define CHECK_NODE(node)                                                                                               \
    do {                                                                                                               \
        if (!(node)) {                                                                                                 \
            recordError("%s : argument 1 (artnet_node) was null", __func__);                                           \
            return ARTNET_EARG;                                                                                        \
        }                                                                                                              \
    } while (0)

// Accepts 0 to ARTNET_MAX_PORTS - 1 and returns from the calling function otherwise. The argument
// is evaluated several times, so pass a plain variable without side effects.
#define CHECK_PORT(port)                                                                                               \
    do {                                                                                                               \
        if ((port) < 0 || (port) >= ARTNET_MAX_PORTS) {                                                                \
            recordError("%s : port index out of bounds (%i < 0 || %i > ARTNET_MAX_PORTS)", __func__,                   \
                static_cast<int>(port), static_cast<int>(port));                                                       \
            return ARTNET_EARG;                                                                                        \
        }                                                                                                              \
    } while (0)

// Null and malformed text both give nullopt. Callers for which a null address means broadcast must
// therefore test for null before they call this.
std::optional<in_addr> parseAddress(const char* text)
{
    in_addr address{};
    if (!text || inet_pton(AF_INET, text, &address) != 1)
        return std::nullopt;
    return address;
}

// Shared end of the broadcast and unicast sends; no destination means broadcast. `caller` is
// passed in because __func__ would name this helper in the error text.
int sendDmx(const char* caller, artnet_node node, std::optional<in_addr> destination, int port, int16_t length,
    const uint8_t* data)
{
    // Must come before the cast to size_t below, which would turn a negative length into a huge
    // span. Null data is refused here too, with the same text.
    if (length < 1 || length > ARTNET_MAX_DMX || !data) {
        recordError("%s : Length of dmx data out of bounds (%i < 1 || %i > ARTNET_MAX_DMX)", caller, length, length);
        return ARTNET_EARG;
    }
    std::error_code error;
    switch (node->sendDmx(port, std::span(data, static_cast<size_t>(length)), destination, error)) {
    case ArtNetNode::SendResult::Sent:
        return ARTNET_EOK;
    // The callers have already tested isRunning, but another thread can stop the node between that
    // test and the send.
    case ArtNetNode::SendResult::NotRunning:
        return ARTNET_EACTION;
    case ArtNetNode::SendResult::PortDisabled:
        recordError("%s : attempt to send on a disabled port (id:%i)", caller, port);
        return ARTNET_EARG;
    case ArtNetNode::SendResult::NetworkError:
        recordError("%s : sending the packet failed (%s)", caller, error.message().c_str());
        return ARTNET_ENET;
    }
    // Reached only by a result that no case above names.
    return ARTNET_EARG;
}
} // namespace

artnet_node artnet_new(const char* ip, int verbose)
{
    // Set before the first check, so that a failure in this very call is already printed.
    verboseErrors = verbose != 0;
    std::optional<in_addr> wanted;
    if (ip) {
        wanted = parseAddress(ip);
        if (!wanted) {
            recordError("%s : not an IPv4 address (%s)", __func__, ip);
            return nullptr;
        }
    }
    const std::optional<IPv4Interface> network = chosenIPv4Interface(wanted);
    if (!network) {
        recordError("%s : no usable IPv4 interface", __func__);
        return nullptr;
    }
    // The caller owns the node and releases it with artnet_destroy. It is not started yet.
    return new ArtNetNode(network->address, network->broadcast);
}

// The handle dangles afterwards; no other thread may still be using the node.
int artnet_destroy(artnet_node node)
{
    CHECK_NODE(node);
    delete node;
    return ARTNET_EOK;
}

int artnet_start(artnet_node node)
{
    CHECK_NODE(node);
    // Starting a running node changes nothing and records no text; ARTNET_ESTATE alone reports it.
    if (node->isRunning())
        return ARTNET_ESTATE;
    if (!node->start()) {
        recordError("%s : cannot open the Art-Net port %u", __func__, ArtNet::kUdpPort);
        return ARTNET_ENET;
    }
    return ARTNET_EOK;
}

int artnet_stop(artnet_node node)
{
    CHECK_NODE(node);
    if (!node->isRunning())
        return ARTNET_ESTATE;
    node->stop();
    return ARTNET_EOK;
}

int artnet_read(artnet_node node, int timeout)
{
    CHECK_NODE(node);
    if (!node->isRunning())
        return ARTNET_EACTION;
    // The node waits in milliseconds while callers give seconds: 2 becomes 2000, and 0 stays 0.
    if (!node->read(timeout * 1000)) {
        recordError("%s : receive failed", __func__);
        return ARTNET_ENET;
    }
    return ARTNET_EOK;
}

int artnet_get_sd(artnet_node node)
{
    CHECK_NODE(node);
    return node->socketDescriptor();
}

int artnet_set_node_type(artnet_node node, artnet_node_type type)
{
    CHECK_NODE(node);
    node->setNodeType(type);
    return ARTNET_EOK;
}

int artnet_set_short_name(artnet_node node, const char* name)
{
    CHECK_NODE(node);
    if (!name)
        return ARTNET_EARG;
    node->setShortName(name);
    return ARTNET_EOK;
}

int artnet_set_long_name(artnet_node node, const char* name)
{
    CHECK_NODE(node);
    if (!name)
        return ARTNET_EARG;
    node->setLongName(name);
    return ARTNET_EOK;
}

int artnet_set_subnet_addr(artnet_node node, uint8_t subnet)
{
    CHECK_NODE(node);
    node->setSubnet(subnet);
    return ARTNET_EOK;
}

int artnet_set_port_type(artnet_node node, int port, uint8_t settings, artnet_port_data data)
{
    CHECK_NODE(node);
    CHECK_PORT(port);
    // Direction bits and data type share one byte: ARTNET_ENABLE_OUTPUT (0x80) with
    // ARTNET_PORT_DMX (0x00) gives 0x80.
    node->setPortType(port, static_cast<uint8_t>(settings | data));
    return ARTNET_EOK;
}

int artnet_set_port_addr(artnet_node node, int port, artnet_port_dir dir, uint8_t address)
{
    CHECK_NODE(node);
    CHECK_PORT(port);
    // The direction selects which of a port's addresses is set, so values other than the two named
    // ones are refused before they reach the node.
    if (dir != ARTNET_INPUT_PORT && dir != ARTNET_OUTPUT_PORT) {
        recordError("%s : invalid port direction", __func__);
        return ARTNET_EARG;
    }
    node->setPortAddress(port, dir, address);
    return ARTNET_EOK;
}

int artnet_set_dmx_handler(artnet_node node, artnet_dmx_callback handler, void* data)
{
    CHECK_NODE(node);
    node->setDmxHandler(handler, data);
    return ARTNET_EOK;
}

int artnet_set_handler(artnet_node node, artnet_handler_name name, artnet_packet_callback handler, void* data)
{
    CHECK_NODE(node);
    if (name != ARTNET_REPLY_HANDLER)
        return ARTNET_EARG;
    node->setReplyHandler(handler, data);
    return ARTNET_EOK;
}

int artnet_send_dmx(artnet_node node, int port, int16_t length, const uint8_t* data)
{
    CHECK_NODE(node);
    // Tested before the port index, so a stopped node answers ARTNET_EACTION even for a bad port.
    if (!node->isRunning())
        return ARTNET_EACTION;
    CHECK_PORT(port);
    return sendDmx(__func__, node, std::nullopt, port, length, data);
}

int artnet_send_dmx_unicast(artnet_node node, const char* ip, unsigned int port, int16_t length, const uint8_t* data)
{
    CHECK_NODE(node);
    if (!node->isRunning())
        return ARTNET_EACTION;
    // The port is unsigned here, so one upper bound is enough: a caller's -1 arrives as a huge
    // value and is refused. The casts in the message print it as -1 again.
    if (port >= static_cast<unsigned int>(ARTNET_MAX_PORTS)) {
        recordError("%s : port index out of bounds (%i < 0 || %i > ARTNET_MAX_PORTS)", __func__, static_cast<int>(port),
            static_cast<int>(port));
        return ARTNET_EARG;
    }
    // A null address is an error here, unlike in artnet_send_poll, where it selects broadcast.
    const std::optional<in_addr> destination = parseAddress(ip);
    if (!destination) {
        recordError("%s : not an IPv4 address", __func__);
        return ARTNET_EARG;
    }
    return sendDmx(__func__, node, destination, static_cast<int>(port), length, data);
}

int artnet_send_poll(artnet_node node, const char* ip, uint8_t talkToMe)
{
    CHECK_NODE(node);
    if (!node->isServer()) {
        recordError("%s : only a server may poll", __func__);
        return ARTNET_EACTION;
    }
    std::optional<in_addr> destination;
    if (ip) {
        destination = parseAddress(ip);
        // Without this return a mistyped address would leave `destination` empty, and the poll
        // would go out as a broadcast.
        if (!destination) {
            recordError("%s : not an IPv4 address", __func__);
            return ARTNET_EARG;
        }
    }
    return node->sendPoll(destination, talkToMe) ? ARTNET_EOK : ARTNET_EACTION;
}

const uint8_t* artnet_read_dmx(artnet_node node, int port, int* length)
{
    // A bad argument records no text and leaves `*length` as it was, so test the returned pointer
    // before reading the length.
    if (!node || port < 0 || port >= ARTNET_MAX_PORTS || !length)
        return nullptr;
    const std::span<const uint8_t> received = node->receivedDmx(port);
    *length = static_cast<int>(received.size());
    return received.data();
}

// The list is the node's own: do not delete it. A null node gives a null list, which the
// artnet_nl_ functions accept; the length of such a list is 0.
artnet_node_list artnet_get_nl(artnet_node node)
{
    return node ? &node->nodeList() : nullptr;
}

int artnet_nl_get_length(artnet_node_list list)
{
    return list ? list->length() : 0;
}

artnet_node_entry artnet_nl_first(artnet_node_list list)
{
    return list ? list->first() : nullptr;
}

// The position of the walk is kept in the list, not in the caller, so two walks over the same list
// disturb each other.
artnet_node_entry artnet_nl_next(artnet_node_list list)
{
    return list ? list->next() : nullptr;
}

int artnet_nl_flush(artnet_node_list list)
{
    if (!list)
        return ARTNET_EARG;
    list->flush();
    return ARTNET_EOK;
}

// Returns a copy made under the lock, so a later error cannot change the text in the caller's
// hands. Successful calls do not clear it.
std::string artnet_strerror()
{
    std::lock_guard lock(errorMutex);
    return lastError;
}

// The name takes the console's side: its output is the port through which the library takes DMX
// in, hence the call for an input port.
int artnet_setoutputportactive(artnet_node node, int port, int active)
{
    CHECK_NODE(node);
    CHECK_PORT(port);
    node->setInputPortStatus(port, active == 1 ? ARTNET_PORT_ACTIVE : ARTNET_PORT_DISABLED);
    return ARTNET_EOK;
}

int artnet_setinputportactive(artnet_node node, int port, int active)
{
    CHECK_NODE(node);
    CHECK_PORT(port);
    node->setOutputPortStatus(port, active == 1 ? ARTNET_PORT_ENABLED : ARTNET_PORT_DISABLED);
    return ARTNET_EOK;
}

// The parameter is really a pointer, so its size is not checked: the caller must supply
// ARTNET_MAC_SIZE readable bytes.
int artnet_setmacaddress(artnet_node node, const uint8_t mac[ARTNET_MAC_SIZE])
{
    CHECK_NODE(node);
    if (!mac)
        return ARTNET_EARG;
    return node->setMacAddress(std::span<const uint8_t, ARTNET_MAC_SIZE>(mac, ARTNET_MAC_SIZE)) ? ARTNET_EOK
                                                                                                : ARTNET_ESTATE;
}
