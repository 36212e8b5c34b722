// A second Art-Net node for the end-to-end tests, run in a network namespace of its own:
//     unshare --net -- artnet_node_peer INTERFACE ADDRESS/PREFIX SHORTNAME
// It prints IN-NAMESPACE once running in its own namespace (the cable can be moved in from
// then on), waits for INTERFACE to be moved into its namespace, configures it, answers every
// ArtPoll with an ArtPollReply naming itself, and prints one line per ArtDmx received:
//     DMX <destination address> <universe> <first channel>
// It ends when its standard input closes.
#include <arpa/inet.h>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
constexpr uint16_t kArtNetPort = 6454;
// Opcodes travel low byte first: 0x2100 goes out as 00 21.
constexpr uint16_t kOpPoll = 0x2000;
constexpr uint16_t kOpPollReply = 0x2100;
constexpr uint16_t kOpDmx = 0x5000;
// Size of a whole ArtPollReply; the offsets below count bytes from its start.
constexpr size_t kPollReplySize = 239;
constexpr size_t kShortNameOffset = 26;
constexpr size_t kLongNameOffset = 44;
constexpr size_t kNumPortsOffset = 172;
constexpr size_t kPortTypesOffset = 174;
constexpr size_t kSwOutOffset = 190;
constexpr uint8_t kOutputUniverse = 5;
constexpr auto kInterfaceWait = std::chrono::seconds(10);

// if_nametoindex() gives 0 while this namespace has no interface of that name. The steady clock
// keeps the ten-second limit free of changes to the system time.
bool waitForInterface(const char* name)
{
    const auto end = std::chrono::steady_clock::now() + kInterfaceWait;
    while (if_nametoindex(name) == 0) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Waits for the command to end and is true only if it succeeded, so a chain of calls joined by ||
// stops at the first failure.
bool run(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

std::vector<uint8_t> pollReply(in_addr address, const std::string& shortName)
{
    std::vector<uint8_t> reply(kPollReplySize, 0);
    // Eight bytes: the seven letters and the closing zero, which belongs to the packet's
    // identifier.
    std::memcpy(reply.data(), "Art-Net", 8);
    reply[8] = kOpPollReply & 0xFF;
    reply[9] = kOpPollReply >> 8;
    // in_addr is already in network order, so its bytes are copied as they stand.
    std::memcpy(&reply[10], &address, 4);
    // Low byte first here, unlike the port in a socket address: 6454 is 0x1936, sent as 36 19.
    reply[14] = kArtNetPort & 0xFF;
    reply[15] = kArtNetPort >> 8;
    // The short name has 44 - 26 = 18 bytes. Copying at most 17 into the zeroed buffer leaves its
    // last byte zero, so a longer name is cut but still ends; the long name keeps 63 in the same
    // way.
    std::strncpy(reinterpret_cast<char*>(&reply[kShortNameOffset]), shortName.c_str(), 17);
    std::strncpy(reinterpret_cast<char*>(&reply[kLongNameOffset]), (shortName + " (test peer)").c_str(), 63);
    // The port count is two bytes, high byte first, so 1 goes into the second.
    reply[kNumPortsOffset + 1] = 1;
    reply[kPortTypesOffset] = 0x80; // one DMX output port
    // On a universe other than the console's: picking the peer moves the console's output there.
    reply[kSwOutOffset] = kOutputUniverse;
    return reply;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s INTERFACE ADDRESS/PREFIX SHORTNAME\n", argv[0]);
        return 2;
    }
    const std::string interface = argv[1];
    const std::string cidr = argv[2];
    const std::string address = cidr.substr(0, cidr.find('/'));
    std::printf("IN-NAMESPACE\n");
    // Output to a pipe is buffered, so without the flush the waiting test would not see the line.
    std::fflush(stdout);
    // Configured only after the move, because an interface loses its addresses and goes down when
    // it changes namespace.
    if (!waitForInterface(interface.c_str()) || !run("ip link set lo up")
        || !run("ip addr add " + cidr + " dev " + interface) || !run("ip link set " + interface + " up")) {
        std::fprintf(stderr, "peer: could not set up %s\n", interface.c_str());
        return 1;
    }
    in_addr own{};
    inet_pton(AF_INET, address.c_str(), &own);

    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    // Asks for each datagram's destination address, which a socket bound to any address would not
    // otherwise learn. It is what tells unicast from broadcast in the DMX lines.
    setsockopt(fd, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    bound.sin_port = htons(kArtNetPort);
    // Bound to its own address, the socket would miss broadcast datagrams.
    bound.sin_addr.s_addr = htonl(INADDR_ANY);
    if (bind(fd, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0) {
        std::perror("peer: bind");
        return 1;
    }
    // Printed only after bind, so whoever has read it can send at once.
    std::printf("READY\n");
    std::fflush(stdout);

    std::array<pollfd, 2> waits{{{fd, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}}};
    while (poll(waits.data(), waits.size(), -1) > 0) {
        // Closing standard input wakes poll with a hang-up or end of file. Any event there ends
        // the program, input included.
        if (waits[1].revents != 0)
            break;
        std::array<uint8_t, 1024> datagram{};
        std::array<char, CMSG_SPACE(sizeof(in_pktinfo))> control{};
        sockaddr_in from{};
        iovec vector{datagram.data(), datagram.size()};
        // Built afresh for each datagram, because recvmsg overwrites the name and control lengths
        // with what it used.
        msghdr message{};
        message.msg_name = &from;
        message.msg_namelen = sizeof from;
        message.msg_iov = &vector;
        message.msg_iovlen = 1;
        message.msg_control = control.data();
        message.msg_controllen = control.size();
        const ssize_t length = recvmsg(fd, &message, 0);
        // Ten bytes cover the identifier and the opcode. A failed receive gives -1 and is skipped
        // here too.
        if (length < 10 || std::memcmp(datagram.data(), "Art-Net", 8) != 0)
            continue;
        const uint16_t opcode = uint16_t(datagram[8] | datagram[9] << 8);
        if (opcode == kOpPoll) {
            const std::vector<uint8_t> reply = pollReply(own, argv[3]);
            // Answers the address and port the poll came from, not everyone.
            sendto(fd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), sizeof from);
        } else if (opcode == kOpDmx && length > 18) {
            in_addr destination{};
            for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
                // ipi_addr is the destination in the packet's header: the peer's own address for
                // unicast, the subnet's broadcast address otherwise.
                if (header->cmsg_level == IPPROTO_IP && header->cmsg_type == IP_PKTINFO)
                    destination = reinterpret_cast<in_pktinfo*>(CMSG_DATA(header))->ipi_addr;
            }
            char text[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &destination, text, sizeof text);
            // Byte 14 is the low byte of the universe and byte 18 the first channel's level; the
            // check that length exceeds 18 guarantees both were received.
            std::printf("DMX %s %d %d\n", text, datagram[14], datagram[18]);
            std::fflush(stdout);
        }
    }
    close(fd);
    return 0;
}
