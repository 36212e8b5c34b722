/*
 * Exercises the settings store, from single reads and writes to the property list file behind it.
 * Values come from two layers, stored ones first and registered ones behind them, and only stored
 * ones reach the file. The tests share one standard object, so each starts from a reset home and a
 * reset store. A restart is played by saving and then calling resetStandardForTesting, after which
 * a stored value has to come from the file; the tests of damaged input put a file of their own
 * there before that reset.
 */
#include "platform/foundation/UserDefaults.h"

#include "LogCapture.h"
#include "TestHome.h"
#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/NotificationCenter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QTimeZone>

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {
class UserDefaultsTest : public ::testing::Test {
protected:
    // Tests go on using this reference after a reset, so the reset has to leave the object where
    // it is.
    UserDefaults& defaults = UserDefaults::standard();

    void SetUp() override
    {
        // The home goes first, so that whatever the store reads after its own reset belongs to
        // this test.
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
    }
    void TearDown() override { UserDefaults::resetStandardForTesting(); }

    // The settings file holding `contents`, grown sparse to `size` when given.
    void writeSettingsFile(const QByteArray& contents, qint64 size = 0)
    {
        QFile file(defaults.filePath());
        // ASSERT_TRUE returns from the function it stands in without a value, so this helper has
        // to be void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
        if (size) {
            ASSERT_TRUE(file.resize(size));
        }
    }

    QByteArray fileContents() const
    {
        QFile file(defaults.filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(UserDefaultsTest, RegisteredValuesAnswerUntilAValueIsStored)
{
    defaults.registerDefaults({{"FPSPref", 30}, {"NodeEnabled", true}, {"ArtNetNodeName", "Ostrella"}});
    EXPECT_EQ(defaults.integerForKey("FPSPref"), 30);
    EXPECT_TRUE(defaults.boolForKey("NodeEnabled"));
    // hasValue looks at stored values only, so the registered 30 does not count. Storing 44 hides
    // the 30, and removing the key brings it back.
    EXPECT_FALSE(defaults.hasValue("FPSPref"));

    defaults.setInteger("FPSPref", 44);
    EXPECT_EQ(defaults.integerForKey("FPSPref"), 44);
    EXPECT_TRUE(defaults.hasValue("FPSPref"));

    defaults.removeObjectForKey("FPSPref");
    EXPECT_EQ(defaults.integerForKey("FPSPref"), 30);
    EXPECT_FALSE(defaults.hasValue("FPSPref"));

    // With neither a stored nor a registered value, numbers read as 0 and flags as false, while
    // strings and objects report that there is nothing.
    EXPECT_EQ(defaults.integerForKey("NeverSet"), 0);
    EXPECT_FALSE(defaults.boolForKey("NeverSet"));
    EXPECT_FALSE(defaults.stringForKey("NeverSet"));
    EXPECT_FALSE(defaults.objectForKey("NeverSet").isValid());
}

TEST_F(UserDefaultsTest, TypedReadsConvertAsThePlatformDoes)
{
    // Each row is stored under the same key and read in four ways. Fractions are cut towards zero,
    // so -2.75 gives -2. Text gives the number it begins with, so " 12abc" gives 12, while "YES"
    // is true as a flag but 0 as a number. "99999999999" stops at 2147483647, the largest 32-bit
    // integer, though the float keeps its size. Data and lists read as false, 0 and no string.
    const struct {
        QVariant stored;
        bool asBool;
        int asInteger;
        float asFloat;
        std::optional<QString> asString;
    } cases[] = {
        {true, true, 1, 1.0f, "1"},
        {false, false, 0, 0.0f, "0"},
        {7, true, 7, 7.0f, "7"},
        {2.75, true, 2, 2.75f, "2.75"},
        {-2.75, true, -2, -2.75f, "-2.75"},
        {"8000", true, 8000, 8000.0f, "8000"},
        {" 12abc", true, 12, 12.0f, " 12abc"},
        {"-3.5", true, -3, -3.5f, "-3.5"},
        {"YES", true, 0, 0.0f, "YES"},
        {"no", false, 0, 0.0f, "no"},
        {"true", true, 0, 0.0f, "true"},
        {"0", false, 0, 0.0f, "0"},
        {"", false, 0, 0.0f, ""},
        {"99999999999", true, 2147483647, 99999999999.0f, "99999999999"},
        {QByteArray("ab"), false, 0, 0.0f, std::nullopt},
        {QVariantList{1}, false, 0, 0.0f, std::nullopt},
    };
    for (const auto& row : cases) {
        defaults.setObject("Key", row.stored);
        const std::string label = row.stored.toString().toStdString();
        EXPECT_EQ(defaults.boolForKey("Key"), row.asBool) << label;
        EXPECT_EQ(defaults.integerForKey("Key"), row.asInteger) << label;
        EXPECT_EQ(defaults.floatForKey("Key"), row.asFloat) << label;
        EXPECT_EQ(defaults.stringForKey("Key"), row.asString) << label;
    }
}

TEST_F(UserDefaultsTest, AValueOfTheWrongKindReadsAsUnsetWithOneLogLine)
{
    const QByteArray data("\x01\x02", 2);
    defaults.registerDefaults({{"Number", 30}, {"Flag", true}, {"Text", "Ostrella"}, {"Data", data},
        {"List", QVariantList{1}}, {"Map", QVariantMap{{"a", 1}}}});
    // The first six keys now hold a stored value of the wrong kind over a registered one of the
    // right kind, so reads fall back to the registered value. NoNumber and NoTarget have nothing
    // registered and fall back to 0 and to no data.
    defaults.setObject("Number", QByteArray("x"));
    defaults.setObject("Flag", QVariantMap{});
    defaults.setObject("Text", QVariantList{"a"});
    defaults.setObject("Data", 7);
    defaults.setObject("List", "text");
    defaults.setObject("Map", 1.5);
    defaults.setObject("NoNumber", "abc");
    defaults.setObject("NoTarget", "10.0.0.9");

    LogCapture log;
    // Three rounds of nine reads touch eight keys, Number being read both as an integer and as a
    // double. The log is kept per key and not per read, so 27 reads leave 8 lines.
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(defaults.integerForKey("Number"), 30);
        EXPECT_EQ(defaults.doubleForKey("Number"), 30.0);
        EXPECT_TRUE(defaults.boolForKey("Flag"));
        EXPECT_EQ(defaults.stringForKey("Text"), "Ostrella");
        EXPECT_EQ(defaults.dataForKey("Data"), data);
        EXPECT_EQ(defaults.arrayForKey("List"), QVariantList{1});
        EXPECT_EQ(defaults.dictionaryForKey("Map"), (QVariantMap{{"a", 1}}));
        EXPECT_EQ(defaults.integerForKey("NoNumber"), 0);
        EXPECT_FALSE(defaults.dataForKey("NoTarget"));
    }
    const QStringList lines = log.lines().filter("read as unset");
    EXPECT_EQ(lines.size(), 8) << lines.join("\n").toStdString();
    EXPECT_TRUE(log.contains("Setting NoTarget read as unset: QString is not a data"));

    // Written again, a key that goes wrong is reported again.
    defaults.setInteger("Number", 5);
    EXPECT_EQ(defaults.integerForKey("Number"), 5);
    defaults.setObject("Number", QByteArray("y"));
    EXPECT_EQ(defaults.integerForKey("Number"), 30);
    // One line comes from the loop above and one from the read after the second bad value; the
    // good 5 in between adds none.
    EXPECT_EQ(log.lines().filter("Setting Number read as unset").size(), 2);
}

TEST_F(UserDefaultsTest, ContainerReadsOnlyAnswerTheirOwnKind)
{
    defaults.setObject("List", QVariantList{1, "a"});
    defaults.setObject("Map", QVariantMap{{"a", 1}});
    defaults.setObject("Data", QByteArray("xyz"));
    EXPECT_EQ(defaults.arrayForKey("List"), (QVariantList{1, "a"}));
    EXPECT_EQ(defaults.dictionaryForKey("Map"), (QVariantMap{{"a", 1}}));
    EXPECT_EQ(defaults.dataForKey("Data"), QByteArray("xyz"));
    // Nothing is registered here, so a read of the wrong kind has no value to fall back on and
    // comes back empty.
    EXPECT_FALSE(defaults.arrayForKey("Map"));
    EXPECT_FALSE(defaults.dictionaryForKey("List"));
    EXPECT_FALSE(defaults.dataForKey("List"));
}

TEST_F(UserDefaultsTest, ValuesSurviveARestart)
{
    const QDateTime when(QDate(2011, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    defaults.registerDefaults({{"Registered", 5}});
    defaults.setBool("Bool", true);
    defaults.setInteger("Integer", -12);
    defaults.setFloat("Float", 0.1f);
    defaults.setString("String", "Default");
    // The length is given because the first byte is zero, where a plain C string would end.
    defaults.setObject("Data", QByteArray("\x00\x7F", 2));
    defaults.setObject("List", QVariantList{1, "two"});
    defaults.setObject("Map", QVariantMap{{"Faders", QVariantMap{{"3", 1}}}});
    defaults.setObject("Date", when);
    // Saves now, since the reset below drops what is held in memory. Only the file can answer the
    // reads after it.
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_TRUE(fileContents().startsWith("bplist00"));
    EXPECT_TRUE(defaults.filePath().endsWith("/Library/Preferences/org.ostrella.Ostrella.plist"));

    UserDefaults::resetStandardForTesting();
    EXPECT_TRUE(defaults.boolForKey("Bool"));
    EXPECT_EQ(defaults.integerForKey("Integer"), -12);
    // 0.1 has no exact binary form, so this exact comparison shows that the float comes back
    // without any rounding on the way.
    EXPECT_EQ(defaults.floatForKey("Float"), 0.1f);
    EXPECT_EQ(defaults.stringForKey("String"), "Default");
    EXPECT_EQ(defaults.dataForKey("Data"), QByteArray("\x00\x7F", 2));
    EXPECT_EQ(defaults.arrayForKey("List")->at(1).toString(), "two");
    EXPECT_EQ(defaults.dictionaryForKey("Map")->value("Faders").toMap().value("3").toInt(), 1);
    EXPECT_EQ(defaults.objectForKey("Date").toDateTime(), when);
    EXPECT_FALSE(defaults.hasValue("Registered")) << "registered defaults are not stored";
}

TEST_F(UserDefaultsTest, ChangesAreSavedOnTheNextPassOfTheMainLoop)
{
    defaults.setInteger("FPSPref", 25);
    // This single pass has to do the saving: synchronize is not called, and the reset that follows
    // leaves only the file to read from.
    QCoreApplication::processEvents();
    UserDefaults::resetStandardForTesting();
    EXPECT_EQ(defaults.integerForKey("FPSPref"), 25);
}

TEST_F(UserDefaultsTest, EveryChangePostsTheDefaultsChangedNotification)
{
    int posts = 0;
    auto& center = NotificationCenter::defaultCenter();
    const auto id
        = center.addObserver(UserDefaults::didChangeNotification, &defaults, [&](const Notification&) { ++posts; });
    defaults.setBool("A", true);
    defaults.setString("B", "x");
    defaults.removeObjectForKey("A");
    defaults.removeObjectForKey("NotThere");
    defaults.registerDefaults({{"C", 1}});
    center.removeObserver(id);
    // Setting A, setting B and removing A make three. Removing a key that is not there and
    // registering defaults post nothing.
    EXPECT_EQ(posts, 3);
}

TEST_F(UserDefaultsTest, DamagedOrForeignFilesStartFromTheDefaults)
{
    // In turn: no property list at all, the binary signature with nothing after it, and a
    // well-formed list whose top is an array where settings need a dictionary.
    const QByteArray cases[] = {"not a property list", "bplist00", R"(<?xml version="1.0"?><plist><array/></plist>)"};
    for (const QByteArray& contents : cases) {
        QFile file(defaults.filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        // Closing flushes what QFile has buffered, so the bytes are on disk before the store looks
        // for them.
        file.close();
        UserDefaults::resetStandardForTesting();
        defaults.registerDefaults({{"FPSPref", 30}});
        EXPECT_EQ(defaults.integerForKey("FPSPref"), 30);
        defaults.setInteger("FPSPref", 10);
        ASSERT_TRUE(defaults.synchronize());
        // The second reset shows that the file written over the damaged one can be read again.
        UserDefaults::resetStandardForTesting();
        EXPECT_EQ(defaults.integerForKey("FPSPref"), 10);
    }
}

// The defaults written at quit must not replace what could not be read: it is kept aside as
// the other damaged files are, and the log says where.
TEST_F(UserDefaultsTest, AnUnreadableFileIsKeptAsideBeforeTheDefaultsReplaceIt)
{
    const struct {
        const char* name;
        QByteArray contents;
        qint64 size; // grown sparse to it, when given
    } cases[] = {
        {"not a property list", "not a property list", 0},
        {"a foreign top", R"(<?xml version="1.0"?><plist><array/></plist>)", 0},
        {"a file of a gigabyte", "bplist00", qint64(1) << 30},
    };
    for (const auto& c : cases) {
        writeSettingsFile(c.contents, c.size);
        // Measured before the store sees the file, to compare with the copy kept aside later.
        const qint64 size = QFileInfo(defaults.filePath()).size();
        // Capturing starts before the reset, so the message is caught whether the file is read
        // there or at the first use.
        LogCapture log;
        UserDefaults::resetStandardForTesting();
        defaults.setInteger("FPSPref", 10);
        ASSERT_TRUE(defaults.synchronize()) << c.name;

        const QFileInfo settings(defaults.filePath());
        const QStringList aside = settings.dir().entryList({settings.completeBaseName() + " (damaged *).plist"});
        // Stops the test unless there is exactly one match, as aside[0] is used from here on.
        ASSERT_EQ(aside.size(), 1) << c.name;
        EXPECT_TRUE(DamagedFile::isAsideName(aside[0])) << c.name;
        QFile kept(settings.dir().filePath(aside[0]));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(kept.size(), size) << c.name;
        // Reads back only as many bytes as were written, so the gigabyte case is not loaded into
        // memory.
        EXPECT_EQ(kept.read(c.contents.size()), c.contents) << c.name;
        EXPECT_TRUE(log.contains(QStringLiteral("it is kept as \"%1\"").arg(kept.fileName())))
            << c.name << ": " << log.lines().join("; ").toStdString();
        // Every case runs in the same folder, and a file left behind would make the next one count
        // two.
        kept.remove();
    }
}

// A binary property list of the given objects, object 0 at the top, one byte a reference.
QByteArray binaryPropertyList(const std::vector<QByteArray>& objects)
{
    QByteArray list = "bplist00";
    QByteArray offsets;
    for (const QByteArray& object : objects) {
        // Taken before the object is appended, so this is where it begins: the first offset is 8,
        // just past the signature. Two bytes, high one first, limit the objects to 65535 bytes in
        // all.
        offsets.append(char(list.size() >> 8)).append(char(list.size() & 0xFF));
        list += object;
    }
    const qsizetype tableAt = list.size();
    list += offsets;
    // Whatever is not set below stays zero, including the index of the top object, which makes
    // object 0 the top. The numbers are big-endian, so small values go into the last bytes of
    // their fields.
    QByteArray trailer(32, '\0');
    trailer[6] = 2; // bytes an offset
    trailer[7] = 1; // bytes a reference
    trailer[15] = char(objects.size());
    trailer[30] = char(tableAt >> 8);
    trailer[31] = char(tableAt & 0xFF);
    return list + trailer;
}

QByteArray arrayOf(int count, char reference)
{
    // The low four bits of the marker hold the count, and 15 there would mean that a longer count
    // follows, so 14 is the most this can write. arrayOf(14, 3) gives the byte 0xAE and then
    // fourteen bytes of 3.
    return QByteArray(1, char(0xA0 | count)) + QByteArray(count, reference);
}

// What a hostile settings file holds is dropped as a whole, and saving afterwards is as quick
// as ever: a few hundred bytes whose arrays refer to each other fourteen times over stand for
// 14^10 values, which writing the settings back out would spell out.
TEST_F(UserDefaultsTest, HostileFilesStartFromTheDefaultsAndSaveAtOnce)
{
    // The literal is split because a hex escape takes every hex digit after it and would swallow
    // the F and the a. 0x53 marks an ASCII string of three characters.
    const QByteArray keyFan = "\x53"
                              "Fan";
    // Object 0 is a dictionary with one pair, whose key is object 1 and whose value is object 2,
    // the first of the arrays.
    std::vector<QByteArray> fanOut{QByteArray("\xD1\x01\x02", 3), keyFan};
    // The array of each level is object 2 + level and names the next object fourteen times. Level
    // 0 is object 2 and points at 3; level 9 is object 11 and points at 12, the integer added
    // after the loop.
    for (int level = 0; level < 10; ++level)
        fanOut.push_back(arrayOf(14, char(3 + level)));
    fanOut.push_back(QByteArray("\x10\x01", 2));
    // The two cycles are as short as they can be: arrayOf(1, 2) is itself object 2, and the
    // dictionary's value reference 0 leads back to the dictionary. The last case is refused for
    // its size, so its log text differs.
    const struct {
        const char* name;
        QByteArray contents;
        qint64 size; // grown sparse to it, when given
        const char* logged;
    } cases[] = {
        {"shared references", binaryPropertyList(fanOut), 0, "is damaged"},
        {"an array holding itself", binaryPropertyList({QByteArray("\xD1\x01\x02", 3), keyFan, arrayOf(1, 2)}), 0,
            "is damaged"},
        {"a dictionary holding itself", binaryPropertyList({QByteArray("\xD1\x01\x00", 3), keyFan}), 0, "is damaged"},
        {"a file of a gigabyte", "bplist00", qint64(1) << 30, "is larger than 64 MB"},
    };
    for (const auto& c : cases) {
        writeSettingsFile(c.contents, c.size);
        LogCapture log;
        UserDefaults::resetStandardForTesting();
        EXPECT_FALSE(defaults.objectForKey("Fan").isValid()) << c.name;
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.logged)))
            << c.name << ": " << log.lines().join("; ").toStdString();
        defaults.setInteger("FPSPref", 10);
        ASSERT_TRUE(defaults.synchronize()) << c.name;
        // Only the one small setting may be written; anything carried over from the fan would show
        // in the size.
        EXPECT_LT(QFileInfo(defaults.filePath()).size(), 1024) << c.name;
    }
}

TEST_F(UserDefaultsTest, ValuesThatAreNoPropertyListAreRefused)
{
    defaults.setInteger("Key", 1);
    // A QPoint has no property list form, so the call must leave the stored 1 as it was.
    defaults.setObject("Key", QVariant::fromValue(QPoint(1, 2)));
    EXPECT_EQ(defaults.integerForKey("Key"), 1);
}
} // namespace
