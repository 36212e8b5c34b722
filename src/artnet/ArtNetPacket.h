#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

// The Art-Net packets the node speaks (ArtDmx, ArtPoll, ArtPollReply) as bytes: building and
// parsing only, no sockets. OpCode, Port and Universe are little-endian on the wire;
// ProtVer, Length, VersInfo, Oem and NumPorts are big-endian.
namespace ArtNet {
inline constexpr uint16_t kUdpPort = 6454;
inline constexpr uint16_t kProtocolVersion = 14;
inline constexpr int kMaxPorts = 4;
inline constexpr int kMaxDmx = 512;
inline constexpr int kShortNameLength = 18;
inline constexpr int kLongNameLength = 64;
inline constexpr int kReportLength = 64;
inline constexpr int kMacLength = 6;

inline constexpr size_t kDmxHeaderLength = 18;
inline constexpr size_t kPollLength = 14;
inline constexpr size_t kPollReplyLength = 239;
// Replies of older nodes end after the MAC; the fields past it read as zero.
inline constexpr size_t kPollReplyMinimumLength = 207;
// No packet the node takes in is longer than this.
inline constexpr size_t kLargestPacket = kDmxHeaderLength + kMaxDmx;

// The universe a port speaks on: the low nibbles of the subnet and of the port's address.
constexpr uint8_t universeOf(uint8_t subnet, uint8_t portAddress)
{
    return static_cast<uint8_t>((subnet & 0x0F) << 4 | (portAddress & 0x0F));
}

enum class OpCode : uint16_t { Poll = 0x2000, PollReply = 0x2100, Dmx = 0x5000 };

struct DmxPacket {
    uint8_t sequence = 0;
    uint8_t physical = 0;
    uint8_t subUni = 0; // SubSwitch << 4 | universe
    uint8_t net = 0;
    uint16_t length = 0;
    std::array<uint8_t, kMaxDmx> data{};
};

struct PollPacket {
    uint8_t talkToMe = 0;
    uint8_t priority = 0;
};

struct PollReplyPacket {
    std::array<uint8_t, 4> ip{};
    uint16_t port = kUdpPort;
    uint16_t versionInfo = 0;
    uint8_t netSwitch = 0;
    uint8_t subSwitch = 0;
    uint16_t oem = 0;
    uint8_t ubeaVersion = 0;
    uint8_t status1 = 0;
    uint8_t estaManLo = 0;
    uint8_t estaManHi = 0;
    std::array<char, kShortNameLength> shortName{};
    std::array<char, kLongNameLength> longName{};
    std::array<char, kReportLength> nodeReport{};
    uint16_t numPorts = 0;
    std::array<uint8_t, kMaxPorts> portTypes{};
    std::array<uint8_t, kMaxPorts> goodInput{};
    std::array<uint8_t, kMaxPorts> goodOutput{};
    std::array<uint8_t, kMaxPorts> swIn{};
    std::array<uint8_t, kMaxPorts> swOut{};
    uint8_t swVideo = 0;
    uint8_t swMacro = 0;
    uint8_t swRemote = 0;
    uint8_t style = 0;
    std::array<uint8_t, kMacLength> mac{};
    std::array<uint8_t, 4> bindIp{};
    uint8_t bindIndex = 0;
    uint8_t status2 = 0;
};

// A datagram that is not Art-Net, is too short or too long, has another protocol version or
// an opcode the node does not handle.
struct Ignored {};
using Packet = std::variant<Ignored, DmxPacket, PollPacket, PollReplyPacket>;

std::vector<uint8_t> buildDmx(const DmxPacket& packet);
std::vector<uint8_t> buildPoll(const PollPacket& packet);
std::vector<uint8_t> buildPollReply(const PollReplyPacket& packet);
Packet parse(std::span<const uint8_t> datagram);

// Copies text into a fixed field: cut to leave room for a terminating zero, rest zeroed.
template <size_t N> void setField(std::array<char, N>& field, std::span<const char> text)
{
    field.fill('\0');
    for (size_t i = 0; i < text.size() && i + 1 < N && text[i] != '\0'; ++i)
        field[i] = text[i];
}
} // namespace ArtNet
