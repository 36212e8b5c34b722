#pragma once

#include <array>
#include <cstdint>

// A network address as the E1.31 code passes it around: an IPv4 address sits in the last four
// address bytes in network order, the first twelve are zero.
class CIPAddr {
public:
    using Address = std::array<uint8_t, 16>;

    uint16_t port() const { return port_; }
    void setPort(uint16_t port) { port_ = port; }
    const Address& address() const { return address_; }
    void setAddress(const Address& address) { address_ = address; }

    uint32_t ipv4() const
    {
        return uint32_t(address_[12]) << 24 | uint32_t(address_[13]) << 16 | uint32_t(address_[14]) << 8 | address_[15];
    }
    void setIPv4(uint32_t address)
    {
        address_ = {};
        address_[12] = uint8_t(address >> 24);
        address_[13] = uint8_t(address >> 16);
        address_[14] = uint8_t(address >> 8);
        address_[15] = uint8_t(address);
    }

private:
    uint16_t port_ = 0;
    Address address_{};
};
