/*
 * Packs sACN payloads into a pcap image, saves it and has tshark decode it, so that test
 * expectations do not rest on the program's own parser. read() runs the whole job: pcapOf() builds
 * the bytes with one writeRecord() per datagram, tsharkArguments() chooses the columns and their
 * format, and packetOfRow() takes a printed line apart, leaving the slot column to slotsOfTable().
 * The arguments and the two parsing functions form one contract, so a change to the columns or the
 * display format has to be made on both sides.
 */
#include "TsharkSacnReader.h"

#include "net/E131Packet.h"
#include "platform/net/ByteWriter.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

constexpr const char* kTshark = "tshark";
// Limit for the whole tshark run; when it expires waitForFinished() returns false and read()
// reports a failure.
constexpr int kTsharkPatienceMs = 60000;

// The file is written big-endian; the magic number tells readers so.
constexpr uint32_t kPcapMagic = 0xA1B2C3D4;
constexpr uint16_t kPcapMajorVersion = 2;
constexpr uint16_t kPcapMinorVersion = 4;
// The largest value a 16-bit IPv4 length can hold, so a record never exceeds the length announced
// here.
constexpr uint32_t kSnapLength = 65535;
constexpr uint32_t kLinkTypeRaw = 101; // each record starts with its IPv4 header
constexpr std::size_t kPcapHeaderSize = 24;
constexpr std::size_t kRecordHeaderSize = 16;
constexpr std::size_t kIpv4HeaderSize = 20;
constexpr std::size_t kUdpHeaderSize = 8;
// Version 4 and a header of five 32-bit words, which has to agree with the 20 bytes of
// kIpv4HeaderSize.
constexpr uint8_t kIpv4VersionAndHeaderWords = 0x45;
constexpr uint16_t kDontFragment = 0x4000;
constexpr uint8_t kTimeToLive = 1;
constexpr uint8_t kProtocolUdp = 17;
constexpr uint32_t kLoopback = 0x7F000001;
constexpr uint16_t kSourcePort = 49152;

// The lengths nest: a 638-byte datagram gives a UDP length of 646 and an IPv4 length of 666. Both
// must fit 16 bits, so a datagram may have at most 65507 bytes.
void writeRecord(ByteWriter& writer, uint32_t second, const std::vector<uint8_t>& datagram)
{
    const auto udpSize = uint16_t(kUdpHeaderSize + datagram.size());
    const auto ipSize = uint16_t(kIpv4HeaderSize + udpSize);
    writer.bigEndian32(second);
    writer.bigEndian32(0); // microseconds
    writer.bigEndian32(ipSize); // bytes in the file
    writer.bigEndian32(ipSize); // bytes on the wire
    writer.u8(kIpv4VersionAndHeaderWords);
    writer.u8(0); // type of service
    writer.bigEndian(ipSize);
    writer.bigEndian(0); // identification
    writer.bigEndian(kDontFragment);
    writer.u8(kTimeToLive);
    writer.u8(kProtocolUdp);
    writer.bigEndian(0); // header checksum: the dissector does not check it by default
    writer.bigEndian32(kLoopback);
    writer.bigEndian32(kLoopback);
    writer.bigEndian(kSourcePort);
    writer.bigEndian(E131::kPort);
    writer.bigEndian(udpSize);
    writer.bigEndian(0); // no UDP checksum
    writer.raw(datagram);
}

std::vector<uint8_t> pcapOf(const std::vector<std::vector<uint8_t>>& datagrams)
{
    // The buffer gets its final size before the writer is set on it. One 638-byte datagram needs
    // 24 + 16 + 20 + 8 + 638 = 706 bytes; an empty list leaves the 24-byte file header alone.
    std::size_t size = kPcapHeaderSize;
    for (const auto& datagram : datagrams)
        size += kRecordHeaderSize + kIpv4HeaderSize + kUdpHeaderSize + datagram.size();
    std::vector<uint8_t> file(size);
    ByteWriter writer(file);
    writer.bigEndian32(kPcapMagic);
    writer.bigEndian(kPcapMajorVersion);
    writer.bigEndian(kPcapMinorVersion);
    writer.bigEndian32(0); // time zone
    writer.bigEndian32(0); // timestamp accuracy
    writer.bigEndian32(kSnapLength);
    writer.bigEndian32(kLinkTypeRaw);
    // The index doubles as the timestamp, which puts the records one second apart in list order.
    for (std::size_t i = 0; i < datagrams.size(); ++i)
        writeRecord(writer, uint32_t(i), datagrams[i]);
    return file;
}

// The dissector prints the slot values as a hex table: a column header, then rows of
// "001-016: 05 06 ... | 0D ..." separated by commas.
std::vector<uint8_t> slotsOfTable(const QString& table)
{
    std::vector<uint8_t> slotValues;
    const QStringList rows = table.split(',');
    // Row 0 is the column header. An empty table splits into a single empty row, so the result is
    // empty too.
    for (qsizetype row = 1; row < rows.size(); ++row) {
        // Drops the slot range before the colon: "001-016: 05 06 | 0D" yields 5, 6 and 13.
        const QString values = rows[row].section(':', 1);
        for (const QString& token : values.split(' ', Qt::SkipEmptyParts))
            if (token != "|")
                slotValues.push_back(uint8_t(token.toUInt(nullptr, 16)));
    }
    return slotValues;
}

TsharkSacnReader::DataPacket packetOfRow(const QString& row)
{
    const QStringList fields = row.split('\t');
    // A short row gives empty strings for its missing columns instead of an index out of range.
    const auto field = [&](int index) { return index < fields.size() ? fields[index] : QString(); };
    return {field(0).toStdString(), field(1).toStdString(), field(2).toStdString(), field(3).toStdString(),
        slotsOfTable(field(4))};
}

QStringList tsharkArguments(const QString& pcapPath)
{
    QStringList arguments = {"-r", pcapPath, "--enable-heuristic", "acn"};
    // slotsOfTable() depends on these settings: it parses base 16, and it counts positions by
    // tokens, so a zero slot left out of the print would shift all later values.
    for (const char* preference : {"acn.dmx_enable:TRUE", "acn.dmx_display_view:Hex", "acn.dmx_display_zeros:TRUE",
             "acn.dmx_display_leading_zeros:TRUE", "acn.dmx_display_line_format:16 per line"})
        arguments << "-o" << preference;
    arguments << "-T"
              << "fields";
    // packetOfRow() picks the columns by position, so this order must match its field(0) to
    // field(4).
    for (const char* field :
        {"acn.dmx.universe", "acn.dmx.priority", "acn.dmx.seq_number", "acn.dmx.source_name", "acn.dmx.data"})
        arguments << "-e" << field;
    return arguments;
}

} // namespace

bool TsharkSacnReader::available()
{
    return !QStandardPaths::findExecutable(kTshark).isEmpty();
}

std::optional<std::vector<TsharkSacnReader::DataPacket>> TsharkSacnReader::read(
    const std::vector<std::vector<uint8_t>>& datagrams, const QString& folder)
{
    const QString pcapPath = folder + "/sacn-capture.pcap";
    QFile pcap(pcapPath);
    const std::vector<uint8_t> bytes = pcapOf(datagrams);
    if (!pcap.open(QIODevice::WriteOnly)
        || pcap.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size())) {
        ADD_FAILURE() << "cannot write " << pcapPath.toStdString();
        return std::nullopt;
    }
    // Closing flushes QFile's buffer, so tshark finds the complete capture.
    pcap.close();

    QProcess tshark;
    // start() does not wait for the launch; a program that cannot be started also ends in the
    // failure branch below.
    tshark.start(kTshark, tsharkArguments(pcapPath));
    // Its complaint about running as root goes to the error output, which is shown only on failure.
    if (!tshark.waitForFinished(kTsharkPatienceMs) || tshark.exitStatus() != QProcess::NormalExit
        || tshark.exitCode() != 0) {
        ADD_FAILURE() << "tshark failed: " << tshark.readAllStandardError().toStdString();
        return std::nullopt;
    }
    // Only the empty piece after the last newline is meant to be skipped: a row with blank fields
    // still holds its tabs and keeps its place.
    std::vector<DataPacket> packets;
    for (const QString& row : QString::fromUtf8(tshark.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        packets.push_back(packetOfRow(row));
    return packets;
}
