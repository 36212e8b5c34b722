/*
 * Checks property lists on their way out and back: a sample with each kind of value passes through
 * the binary and the XML format, unsuitable values and damaged bytes are refused, and Python reads
 * the binary form. The sample is built afresh on each call, so a test can write one copy and
 * compare with another. Refusal shows in the result, as empty bytes when writing and as no value
 * when parsing.
 */
#include "platform/foundation/PropertyList.h"

#include <QDateTime>
#include <QPoint>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {
QVariantMap sample()
{
    // Data needs its length spelled out, because its first byte is zero and would end a C string
    // at once. The date is in UTC, so the result does not hang on the machine's time zone.
    return {
        {"Bool", true},
        {"Integer", 42},
        {"Negative", -7},
        {"Real", 0.25},
        {"Text", QStringLiteral("Zürich \"quoted\"")},
        {"Data", QByteArray("\x00\x01\xFF", 3)},
        {"Date", QDateTime(QDate(2012, 3, 4), QTime(5, 6, 7), QTimeZone::utc())},
        {"List", QVariantList{1, "two", QVariantList{3.5}}},
        {"Map", QVariantMap{{"Inner", false}}},
        {"Empty", QString("")},
    };
}

TEST(PropertyListTest, RoundTripsEveryValueKindInBothFormats)
{
    for (auto format : {PropertyList::Format::Binary, PropertyList::Format::Xml}) {
        const QByteArray bytes = PropertyList::serialize(sample(), format);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(bytes.startsWith("bplist00"), format == PropertyList::Format::Binary);
        // The format is not passed along, so the parser has to recognize it from the bytes.
        const auto back = PropertyList::parse(bytes);
        ASSERT_TRUE(back);
        const QVariantMap map = back->toMap();
        // The type is checked, not just the value, because a number would also convert to true.
        EXPECT_EQ(map.value("Bool").typeId(), QMetaType::Bool);
        EXPECT_EQ(map.value("Integer").toLongLong(), 42);
        EXPECT_EQ(map.value("Negative").toLongLong(), -7);
        EXPECT_EQ(map.value("Real").toDouble(), 0.25);
        EXPECT_EQ(map.value("Text").toString(), sample().value("Text").toString());
        EXPECT_EQ(map.value("Data").toByteArray(), QByteArray("\x00\x01\xFF", 3));
        EXPECT_EQ(map.value("Date").toDateTime(), sample().value("Date").toDateTime());
        EXPECT_EQ(map.value("List").toList().at(2).toList().at(0).toDouble(), 3.5);
        EXPECT_EQ(map.value("Map").toMap().value("Inner").toBool(), false);
        // A missing entry would read as an empty string too; only the type shows that the empty
        // text itself was kept.
        EXPECT_EQ(map.value("Empty").typeId(), QMetaType::QString);
    }
}

TEST(PropertyListTest, RefusesWhatIsNoPropertyList)
{
    EXPECT_FALSE(PropertyList::isStorable(QVariant()));
    // The 1 is fine, but a single unsuitable item makes the list around it unsuitable as well.
    EXPECT_FALSE(PropertyList::isStorable(QVariantList{1, QVariant::fromValue(QPoint(1, 2))}));
    // One bad entry leaves the whole output empty; the map is not written without it.
    EXPECT_TRUE(PropertyList::serialize(QVariantMap{{"Bad", QVariant()}}).isEmpty());

    // The third case has the binary header with too little behind it, and the last one breaks off
    // with its elements still open.
    const QByteArray cases[] = {"", "garbage", "bplist00\x01\x02", "<plist><dict><key>a</key>"};
    for (const QByteArray& data : cases)
        EXPECT_FALSE(PropertyList::parse(data)) << data.toStdString();
}

TEST(PropertyListTest, TooDeepNestingIsRefused)
{
    QVariant value = 1;
    // Each pass wraps the value once more, which ends with the number 1 inside 100 lists.
    for (int level = 0; level < 100; ++level)
        value = QVariantList{value};
    EXPECT_FALSE(PropertyList::isStorable(value));

    // A settings or index file nested far deeper than any real one is refused, not recursed.
    const QByteArray deepXml = "<plist>" + QByteArray("<array>").repeated(100000) + "<true/>"
        + QByteArray("</array>").repeated(100000) + "</plist>";
    // The arrays are all closed properly, so the depth of 100000 is the only reason to refuse this
    // text.
    EXPECT_FALSE(PropertyList::parse(deepXml));
}

// Python's plistlib is an independent reader of the binary format.
TEST(PropertyListTest, IndependentReaderOpensBinaryOutput)
{
    QTemporaryDir folder;
    QFile file(folder.filePath("sample.plist"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(PropertyList::serialize(sample()));
    // Closing writes out what is still buffered, so that Python finds the complete file.
    file.close();
    QProcess python;
    python.start("python3",
        {"-c",
            "import plistlib, sys\n"
            "d = plistlib.load(open(sys.argv[1], 'rb'))\n"
            "print(d['Integer'], d['Negative'], d['Real'], d['Text'], d['Data'].hex(), d['Date'].isoformat(), "
            "d['List'][2][0])",
            file.fileName()});
    // False after 20 seconds, and also when python3 could not be started.
    ASSERT_TRUE(python.waitForFinished(20000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // The hex form shows that the leading zero byte survived, and 3.5 comes from the list inside
    // the list. Trimming takes off the line end that print adds.
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed(),
        QStringLiteral("42 -7 0.25 Zürich \"quoted\" 0001ff 2012-03-04T05:06:07 3.5"));
}
} // namespace
