/*
 * Converts 16-byte identifiers to and from their text form. Parsing gathers digits pair by pair
 * into a zeroed buffer, and formatting prints the bytes in the same order, so the text made from
 * an identifier parses back to it.
 */
#include "net/CID.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

std::optional<uint8_t> hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return uint8_t(c - '0');
    if (c >= 'A' && c <= 'F')
        return uint8_t(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return uint8_t(c - 'a' + 10);
    return std::nullopt;
}

} // namespace

void CID::setBytes(std::span<const uint8_t, kSize> bytes)
{
    std::copy(bytes.begin(), bytes.end(), cid_.begin());
}

void CID::copyBytes(std::span<uint8_t, kSize> out) const
{
    std::copy(cid_.begin(), cid_.end(), out.begin());
}

void hex_text_to_bytes(std::span<uint8_t> buffer, std::string_view text)
{
    std::size_t byteIndex = 0;
    bool highNibbleNext = true;
    for (char c : text) {
        if (c == '\0' || byteIndex >= buffer.size())
            return;
        const auto value = hexDigitValue(c);
        if (!value)
            continue;
        if (highNibbleNext) {
            // Plain assignment clears the low half, so an odd last digit leaves a zero there:
            // "ABC" gives AB C0.
            buffer[byteIndex] = uint8_t(*value << 4);
        } else {
            buffer[byteIndex] |= *value;
            ++byteIndex;
        }
        highNibbleNext = !highNibbleNext;
    }
}

CID cid_from_text(std::string_view text)
{
    // Zeroed first, since a short text leaves the remaining bytes unwritten.
    CID::Bytes bytes{};
    hex_text_to_bytes(bytes, text);
    return CID(bytes);
}

std::string cid_to_text(const CID& cid)
{
    const auto& b = cid.bytes();
    // Room for 32 digits, 4 hyphens and the terminator.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
        b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}
