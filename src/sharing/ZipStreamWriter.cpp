/*
 * Produces a zip archive as a sequence of byte arrays, using zlib for the data and building the
 * records itself. For each entry the caller uses beginEntry, add for each piece, then endEntry;
 * finish comes once after the last entry. The running count of bytes given out supplies the
 * offsets that the directory needs, so everything returned must be passed on whole and in order.
 * Entries are remembered until the end because the directory repeats their details.
 */
#include "sharing/ZipStreamWriter.h"

#include <zlib.h>

namespace {
constexpr int kCompressionLevel = 1;
// Bit 3 announces that checksum and sizes follow the data, as they are unknown when the local
// header goes out.
constexpr quint16 kDataDescriptorFlag = 1 << 3;
constexpr quint16 kUtf8NamesFlag = 1 << 11;
constexpr quint16 kDeflated = 8;
constexpr quint16 kVersion = 20;
constexpr quint16 kZip64Version = 45;
constexpr quint32 kLocalSignature = 0x04034b50;
constexpr quint32 kDescriptorSignature = 0x08074b50;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kZip64EndSignature = 0x06064b50;
constexpr quint32 kZip64LocatorSignature = 0x07064b50;
constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint16 kZip64ExtraId = 0x0001;
// The record's size without its signature and this size field: 2 + 2 + 4 + 4 + 4 × 8 = 44.
constexpr quint64 kZip64EndRecordRest = 44;
// As a field value this means "see the zip64 data", so a real value equal to it needs zip64 too;
// hence the >= in the tests.
constexpr quint32 kMax32 = 0xffffffff;
constexpr quint16 kMax16 = 0xffff;
constexpr qint64 kOutputChunk = 64 * 1024;

// Little-endian fields appended to a record.
class Record {
public:
    Record& u16(quint64 value) { return put(value, 2); }
    Record& u32(quint64 value) { return put(value, 4); }
    Record& u64(quint64 value) { return put(value, 8); }
    Record& bytes(const QByteArray& more)
    {
        bytes_ += more;
        return *this;
    }
    const QByteArray& data() const { return bytes_; }

private:
    Record& put(quint64 value, int width)
    {
        // Lowest byte first: u16(0x0102) appends 02 01. Bits above the width are dropped.
        for (int i = 0; i < width; ++i)
            bytes_ += char((value >> (8 * i)) & 0xff);
        return *this;
    }
    QByteArray bytes_;
};

// The worst case of deflate's output for `size` bytes (zlib's own bound, in 64 bits).
quint64 deflatedAtMost(quint64 size)
{
    // For 1 MiB this is 1048576 + 256 + 64 + 0 + 13 = 1048909.
    return size + (size >> 12) + (size >> 14) + (size >> 25) + 13;
}

quint32 dosTime(const QDateTime& time)
{
    const QTime clock = time.time();
    // Seconds are stored in twos: 13:30:59 packs as 13, 30 and 29, and reads back as 13:30:58.
    return quint32(clock.hour() << 11 | clock.minute() << 5 | clock.second() / 2);
}

quint32 dosDate(const QDateTime& time)
{
    const QDate date = time.date();
    // Years count from 1980, so 2024 is stored as 44; earlier years become 1980.
    return quint32(std::max(date.year() - 1980, 0) << 9 | date.month() << 5 | date.day());
}
} // namespace

// What the directory must repeat about an entry. The checksum and sizes grow while data is added
// and are final only after the last deflate call in endEntry.
struct ZipStreamWriter::Entry {
    QByteArray name;
    quint32 time = 0;
    quint32 date = 0;
    bool zip64 = false;
    quint64 offset = 0;
    quint32 crc = 0;
    quint64 size = 0;
    quint64 compressedSize = 0;
};

// Owns zlib's state; `open` is true only after a successful init, so deflateEnd never runs on a
// stream that was not set up.
struct ZipStreamWriter::Deflater {
    z_stream stream{};
    bool open = false;

    ~Deflater()
    {
        if (open)
            deflateEnd(&stream);
    }
};

ZipStreamWriter::ZipStreamWriter()
    : deflater_(std::make_unique<Deflater>())
{
}

// Defined here because Entry and Deflater are incomplete types in the header.
ZipStreamWriter::~ZipStreamWriter() = default;

QByteArray ZipStreamWriter::beginEntry(const QString& name, const QDateTime& localTime, qint64 sizeAtMost)
{
    Entry entry;
    entry.name = name.toUtf8();
    entry.time = dosTime(localTime);
    entry.date = dosDate(localTime);
    // Settled before any data is seen, as the header and the descriptor must agree on the width of
    // the sizes. The bound is used because data that does not compress grows slightly. A negative
    // size counts as 0.
    entry.zip64 = deflatedAtMost(quint64(std::max<qint64>(sizeAtMost, 0))) >= kMax32;
    // Taken before the header is counted, so it points at the header's first byte.
    entry.offset = quint64(written_);
    entries_.push_back(entry);
    // Frees the previous entry's state, which would leak when the stream is overwritten.
    if (deflater_->open)
        deflateEnd(&deflater_->stream);
    deflater_->stream = z_stream{};
    // Negative window bits give raw deflate data without zlib's own header and trailer, as zip
    // requires.
    deflater_->open
        = deflateInit2(&deflater_->stream, kCompressionLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;

    Record extra;
    if (entry.zip64)
        extra.u16(kZip64ExtraId).u16(16).u64(0).u64(0);
    Record header;
    header.u32(kLocalSignature)
        .u16(entry.zip64 ? kZip64Version : kVersion)
        .u16(kDataDescriptorFlag | kUtf8NamesFlag)
        .u16(kDeflated)
        .u16(entry.time)
        .u16(entry.date)
        .u32(0)
        .u32(entry.zip64 ? kMax32 : 0)
        .u32(entry.zip64 ? kMax32 : 0)
        .u16(quint64(entry.name.size()))
        .u16(quint64(extra.data().size()))
        .bytes(entry.name)
        .bytes(extra.data());
    written_ += header.data().size();
    return header.data();
}

QByteArray ZipStreamWriter::add(const char* bytes, qint64 size)
{
    Entry& entry = entries_.back();
    // The checksum covers the data before compression and continues from the earlier pieces.
    entry.crc = quint32(crc32_z(entry.crc, reinterpret_cast<const Bytef*>(bytes), size_t(size)));
    entry.size += quint64(size);
    return deflate(bytes, size, false);
}

QByteArray ZipStreamWriter::endEntry()
{
    // Must come first: it adds the last compressed bytes to the size that the descriptor states.
    QByteArray rest = deflate(nullptr, 0, true);
    const Entry& entry = entries_.back();
    Record descriptor;
    descriptor.u32(kDescriptorSignature).u32(entry.crc);
    if (entry.zip64)
        descriptor.u64(entry.compressedSize).u64(entry.size);
    else
        descriptor.u32(entry.compressedSize).u32(entry.size);
    written_ += descriptor.data().size();
    return rest + descriptor.data();
}

QByteArray ZipStreamWriter::deflate(const char* bytes, qint64 size, bool last)
{
    QByteArray out;
    if (!deflater_->open)
        return out;
    z_stream& stream = deflater_->stream;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
    stream.avail_in = uInt(size);
    int status = Z_OK;
    // A full chunk means zlib may hold more output, so it is called again with fresh room. For the
    // last call, Z_OK means the stream is not finished yet; the loop then goes on until zlib
    // reports its end.
    do {
        const qsizetype before = out.size();
        out.resize(before + kOutputChunk);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + before);
        stream.avail_out = uInt(kOutputChunk);
        status = ::deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
        // Cuts off the unused part of the chunk, so `out` holds only real output before it is
        // counted.
        out.resize(out.size() - qsizetype(stream.avail_out));
    } while (stream.avail_out == 0 || (last && status == Z_OK));
    entries_.back().compressedSize += quint64(out.size());
    written_ += out.size();
    return out;
}

// Sizes and offset that do not fit 32 bits go to a zip64 extra field (the header's field then
// reads 0xffffffff), so that readers of plain archives read the rest as usual.
QByteArray ZipStreamWriter::centralRecord(const Entry& entry) const
{
    // Goes by the real sizes, not by entry.zip64: an entry given a large bound but little data has
    // plain sizes here.
    const bool sizesInExtra = entry.size >= kMax32 || entry.compressedSize >= kMax32;
    const bool offsetInExtra = entry.offset >= kMax32;
    Record extra;
    if (sizesInExtra || offsetInExtra) {
        Record fields;
        // Both sizes move together, uncompressed first, the reverse of the header's order. A small
        // entry at an offset of 5 GiB carries only the 8-byte offset.
        if (sizesInExtra)
            fields.u64(entry.size).u64(entry.compressedSize);
        if (offsetInExtra)
            fields.u64(entry.offset);
        extra.u16(kZip64ExtraId).u16(quint64(fields.data().size())).bytes(fields.data());
    }
    const quint16 version = entry.zip64 || !extra.data().isEmpty() ? kZip64Version : kVersion;
    Record record;
    record.u32(kCentralSignature)
        .u16(version)
        .u16(version)
        .u16(kDataDescriptorFlag | kUtf8NamesFlag)
        .u16(kDeflated)
        .u16(entry.time)
        .u16(entry.date)
        .u32(entry.crc)
        .u32(sizesInExtra ? kMax32 : entry.compressedSize)
        .u32(sizesInExtra ? kMax32 : entry.size)
        .u16(quint64(entry.name.size()))
        .u16(quint64(extra.data().size()))
        .u16(0)
        .u16(0)
        .u16(0)
        .u32(0)
        .u32(offsetInExtra ? kMax32 : entry.offset)
        .bytes(entry.name)
        .bytes(extra.data());
    return record.data();
}

QByteArray ZipStreamWriter::finish()
{
    // Kept before the directory is counted, as the end records need its start.
    const qint64 directoryOffset = written_;
    QByteArray directory;
    for (const Entry& entry : entries_)
        directory += centralRecord(entry);
    written_ += directory.size();
    return directory + endRecords(directoryOffset, directory.size());
}

QByteArray ZipStreamWriter::endRecords(qint64 directoryOffset, qint64 directorySize) const
{
    const quint64 count = entries_.size();
    Record records;
    // One value that does not fit is enough to add the zip64 record and its locator.
    if (count >= kMax16 || quint64(directoryOffset) >= kMax32 || quint64(directorySize) >= kMax32) {
        // The zip64 record directly follows the directory, and the locator points readers to it.
        const quint64 zip64EndOffset = quint64(directoryOffset + directorySize);
        records.u32(kZip64EndSignature)
            .u64(kZip64EndRecordRest)
            .u16(kZip64Version)
            .u16(kZip64Version)
            .u32(0)
            .u32(0)
            .u64(count)
            .u64(count)
            .u64(quint64(directorySize))
            .u64(quint64(directoryOffset));
        records.u32(kZip64LocatorSignature).u32(0).u64(zip64EndOffset).u32(1);
    }
    // This record comes last in either case. With 70000 entries it says 65535 while the zip64
    // record holds 70000; values that fit are written as they are.
    records.u32(kEndSignature)
        .u16(0)
        .u16(0)
        .u16(std::min<quint64>(count, kMax16))
        .u16(std::min<quint64>(count, kMax16))
        .u32(std::min<quint64>(quint64(directorySize), kMax32))
        .u32(std::min<quint64>(quint64(directoryOffset), kMax32))
        .u16(0);
    return records.data();
}
