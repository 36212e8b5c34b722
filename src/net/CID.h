#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Component identifier of an E1.31 source: 16 bytes, compared byte for byte.
class CID {
public:
    static constexpr std::size_t kSize = 16;
    using Bytes = std::array<uint8_t, kSize>;

    CID() = default;
    explicit CID(const Bytes& bytes)
        : cid_(bytes)
    {
    }

    void setBytes(std::span<const uint8_t, kSize> bytes);
    void copyBytes(std::span<uint8_t, kSize> out) const;
    const Bytes& bytes() const { return cid_; }

    bool operator==(const CID&) const = default;

private:
    Bytes cid_{};
};

// Hexadecimal digits pair up into bytes in written order; every other character (the hyphens
// of a UUID text, spaces) is skipped. Stops at a zero character or when the buffer is full.
void hex_text_to_bytes(std::span<uint8_t> buffer, std::string_view text);
CID cid_from_text(std::string_view text);
// Upper-case 8-4-4-4-12 form.
std::string cid_to_text(const CID& cid);
