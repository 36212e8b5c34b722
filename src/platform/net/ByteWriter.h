#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Writes the fields of a wire format in order into bytes the caller owns. A field that would
// run past the end is cut there: the caller sizes the buffer for the whole packet.
class ByteWriter {
public:
    explicit ByteWriter(std::span<uint8_t> bytes, std::size_t start = 0)
        : bytes_(bytes)
        , at_(start)
    {
    }

    void u8(uint8_t value)
    {
        if (at_ < bytes_.size())
            bytes_[at_] = value;
        ++at_;
    }
    void littleEndian(uint16_t value)
    {
        u8(value & 0xFF);
        u8(value >> 8);
    }
    void bigEndian(uint16_t value)
    {
        u8(value >> 8);
        u8(value & 0xFF);
    }
    void bigEndian32(uint32_t value)
    {
        bigEndian(static_cast<uint16_t>(value >> 16));
        bigEndian(static_cast<uint16_t>(value));
    }
    template <class Bytes> void raw(const Bytes& values)
    {
        for (auto value : values)
            u8(static_cast<uint8_t>(value));
    }
    void zeros(std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            u8(0);
    }
    std::size_t position() const { return at_; }

private:
    std::span<uint8_t> bytes_;
    std::size_t at_;
};
