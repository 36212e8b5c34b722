/*
 * Checks the binary property list writer by reading its output back, once with the project's own
 * reader and once with Python's plistlib. Both checks start from the tree built by sample and
 * compare texts made by canonical, whose format the Python script repeats rule for rule, so a
 * change to one needs the same change in the other. A further test reads the object count from the
 * end of the file to see that equal values are shared.
 */
#include "platform/foundation/ArchivePropertyListWriter.h"

#include "platform/foundation/ArchivePropertyListReader.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

using PL = ArchivePropertyList;

// Pads with zeros to a fixed width in lower case, as Python's hex() does for bytes; without the
// padding the two texts would differ.
QString hex(uint64_t bits, int digits)
{
    return QStringLiteral("%1").arg(bits, digits, 16, QLatin1Char('0'));
}

// Comparing bits instead of printed numbers avoids rounding and keeps -0.0 apart from 0.0.
QString hexOfDouble(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return hex(bits, 16);
}

// One line per node, written the same way by the Python check below: numbers as decimal or
// as the bits of a double, texts as UTF-16 code units and bytes in hex.
QString canonical(const PL& node)
{
    switch (node.type()) {
    case PL::Type::Boolean:
        return node.booleanValue() ? QStringLiteral("true") : QStringLiteral("false");
    case PL::Type::Integer:
        return QStringLiteral("i") + QString::number(node.integerValue());
    case PL::Type::Real:
        // The text holds the value widened to double and not the stored width, so single precision
        // has to be checked separately.
        return QStringLiteral("r") + hexOfDouble(node.realValue());
    case PL::Type::Date:
        return QStringLiteral("t") + hexOfDouble(node.dateValue());
    case PL::Type::Uid:
        return QStringLiteral("u") + QString::number(node.uidValue());
    case PL::Type::Data:
        return QStringLiteral("d") + QString::fromLatin1(node.dataValue().toHex());
    case PL::Type::String: {
        QString units;
        for (QChar c : node.stringValue())
            units += hex(c.unicode(), 4);
        return QStringLiteral("s") + units;
    }
    case PL::Type::Array: {
        QStringList items;
        for (const auto& item : node.arrayValue())
            items << canonical(*item);
        return QStringLiteral("[") + items.join(u',') + QStringLiteral("]");
    }
    case PL::Type::Dictionary: {
        QStringList entries;
        // Entries keep their stored order, and Python's dictionaries do too, so a writer that
        // reordered keys would fail the comparison.
        for (const auto& [key, item] : node.dictionaryValue())
            entries << canonical(*PL::string(key)) + QStringLiteral(":") + canonical(*item);
        return QStringLiteral("{") + entries.join(u',') + QStringLiteral("}");
    }
    }
    return {};
}

// Every type at the edges of its encodings: integer and UID widths, short and long counts,
// ASCII and UTF-16 texts, more than 256 objects (two-byte references) and more than 64 KiB
// of objects (offsets wider than two bytes), and a node reached twice.
PL::Node sample()
{
    PL::Array integers;
    // The values sit on both sides of each width limit: 255 is the last to fit one byte and 256
    // needs two, 65535 and 65536 do the same for two bytes, and 0xFFFFFFFF and 0x100000000 for
    // four.
    for (int64_t value : {int64_t(0), int64_t(255), int64_t(256), int64_t(65535), int64_t(65536), int64_t(0xFFFFFFFF),
             int64_t(0x100000000), int64_t(-1), std::numeric_limits<int64_t>::min(),
             std::numeric_limits<int64_t>::max()})
        integers.push_back(PL::integer(value));
    PL::Array uids;
    for (uint64_t value : {uint64_t(0), uint64_t(255), uint64_t(256), uint64_t(70000), uint64_t(0x100000000)})
        uids.push_back(PL::uid(value));
    PL::Array many;
    // The numbers 1000 to 1299 all differ. Equal ones would be stored once and the object count
    // might stay below 256.
    for (int i = 0; i < 300; ++i)
        many.push_back(PL::integer(1000 + i));
    PL::Dictionary wide;
    // Text lengths run from 0 to 19 and so pass 15, where a count no longer fits in the marker
    // byte and is written after it.
    for (int i = 0; i < 20; ++i)
        wide.emplace_back(QStringLiteral("key%1").arg(i), PL::string(QString(i, QLatin1Char('a'))));
    // This one node is placed under two keys below, to show that it is stored once and comes back
    // as one.
    const PL::Node shared = PL::array({PL::boolean(true), PL::boolean(false)});
    return PL::dictionary({
        {QStringLiteral("integers"), PL::array(std::move(integers))},
        {QStringLiteral("uids"), PL::array(std::move(uids))},
        {QStringLiteral("reals"),
            PL::array({PL::real(0.1), PL::real(-2.5e-20f, true), PL::real(0.1f, true), PL::real(-0.0)})},
        {QStringLiteral("date"), PL::date(86400.5)},
        {QStringLiteral("texts"),
            PL::array({PL::string(QString()), PL::string(QStringLiteral("plain")),
                PL::string(QStringLiteral("Gr\u00fc\u00dfe \u2713 \U0001F3AD")),
                PL::string(QString(40, QLatin1Char('x')))})},
        {QStringLiteral("data"),
            PL::array({PL::data(QByteArray()), PL::data(QByteArray("\x00\x01\xFF", 3)),
                PL::data(QByteArray(70000, '\x5A'))})},
        {QStringLiteral("many"), PL::array(std::move(many))},
        {QStringLiteral("wide"), PL::dictionary(std::move(wide))},
        {QStringLiteral("shared"), shared},
        {QStringLiteral("again"), shared},
        {QStringLiteral("empty"), PL::dictionary({})},
        {QStringLiteral("schl\u00fcssel"), PL::array({})},
    });
}

} // namespace

TEST(ArchivePropertyListWriter, OwnReaderReadsBackEveryTypeAndWidth)
{
    const PL::Node written = sample();
    const QByteArray bytes = ArchivePropertyListWriter::writeBinary(*written);
    ASSERT_TRUE(bytes.startsWith("bplist00"));
    const PL::Node back = ArchivePropertyListReader::readBinary(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(canonical(*back), canonical(*written));
    // The second real was written in single precision, which the canonical text does not show.
    EXPECT_TRUE(back->value(QStringLiteral("reals"))->arrayValue()[1]->isSinglePrecision());
    EXPECT_EQ(back->value(QStringLiteral("shared")), back->value(QStringLiteral("again"))) << "stored once";
}

TEST(ArchivePropertyListWriter, EqualValuesAreStoredOnce)
{
    PL::Array repeated;
    // The 1000 records have equal contents but still count as 1000 objects: only the keys and
    // plain values inside them are shared.
    for (int i = 0; i < 1000; ++i) {
        repeated.push_back(PL::dictionary(
            {{QStringLiteral("$class"), PL::uid(7)}, {QStringLiteral("name"), PL::string(QStringLiteral("Dimmer"))},
                {QStringLiteral("level"), PL::real(0.5f, true)}}));
    }
    const QByteArray bytes = ArchivePropertyListWriter::writeBinary(*PL::array(std::move(repeated)));
    // The object count sits 24 bytes before the end: the array, its 1000 records, and once
    // each the three keys, the UID, the name and the level.
    uint64_t objectCount = 0;
    // The count is eight bytes, highest first. The cast to uint8_t keeps a byte above 0x7F from
    // being sign-extended: 1007 ends in 0x03 0xEF, which gives 3 * 256 + 239.
    for (qsizetype i = bytes.size() - 24; i < bytes.size() - 16; ++i)
        objectCount = (objectCount << 8) | uint8_t(bytes[i]);
    EXPECT_EQ(objectCount, 1u + 1000u + 3u + 3u);
    ASSERT_TRUE(ArchivePropertyListReader::readBinary(bytes));
}

TEST(ArchivePropertyListWriter, PythonsPlistlibReadsWhatIsWritten)
{
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const PL::Node written = sample();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sample.plist"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ArchivePropertyListWriter::writeBinary(*written));
    // Closing flushes the bytes to disk before Python opens the file.
    file.close();

    QProcess python;
    // The script tests for bool before int because a Python bool is also an int and would
    // otherwise print as a number. Dates are counted in seconds from 1 January 2001, so 86400.5 is
    // half a second into 2 January.
    python.start(QStringLiteral("python3"),
        {QStringLiteral("-c"), QStringLiteral(R"(
import datetime, plistlib, struct, sys
def c(v):
    if isinstance(v, bool): return "true" if v else "false"
    if isinstance(v, plistlib.UID): return "u%d" % v.data
    if isinstance(v, int): return "i%d" % v
    if isinstance(v, float): return "r" + struct.pack(">d", v).hex()
    if isinstance(v, datetime.datetime):
        return "t" + struct.pack(">d", (v - datetime.datetime(2001, 1, 1)).total_seconds()).hex()
    if isinstance(v, bytes): return "d" + v.hex()
    if isinstance(v, str): return "s" + v.encode("utf-16-be").hex()
    if isinstance(v, list): return "[" + ",".join(c(i) for i in v) + "]"
    return "{" + ",".join(c(k) + ":" + c(i) for k, i in v.items()) + "}"
with open(sys.argv[1], "rb") as f:
    sys.stdout.write(c(plistlib.load(f)))
)"),
            path});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // The script writes plain ASCII without a final newline, so the two texts can be compared
    // exactly.
    EXPECT_EQ(QString::fromLatin1(python.readAllStandardOutput()), canonical(*written));
}
