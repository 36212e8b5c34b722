#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Reads the fields of a wire format in order. Past the end of the bytes every byte reads as
// zero and every run as empty, so a parser checks the datagram's size once and reads on.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes, std::size_t start = 0)
        : bytes_(bytes)
        , at_(start)
    {
    }

    uint8_t u8()
    {
        const std::size_t at = at_++;
        return at < bytes_.size() ? bytes_[at] : 0;
    }
    uint16_t littleEndian()
    {
        const uint8_t low = u8();
        return static_cast<uint16_t>(low | u8() << 8);
    }
    uint16_t bigEndian()
    {
        const uint8_t high = u8();
        return static_cast<uint16_t>(high << 8 | u8());
    }
    uint32_t bigEndian32()
    {
        const uint16_t high = bigEndian();
        return static_cast<uint32_t>(high) << 16 | bigEndian();
    }
    template <class T, std::size_t N> void raw(std::array<T, N>& field)
    {
        for (T& value : field)
            value = static_cast<T>(u8());
    }
    // The next `count` bytes as they lie in the datagram (empty when they run past its end).
    std::span<const uint8_t> bytes(std::size_t count)
    {
        const std::size_t at = at_;
        at_ += count;
        return at <= bytes_.size() && count <= bytes_.size() - at ? bytes_.subspan(at, count)
                                                                  : std::span<const uint8_t>();
    }
    void skip(std::size_t count) { at_ += count; }
    std::size_t position() const { return at_; }

private:
    std::span<const uint8_t> bytes_;
    std::size_t at_;
};
