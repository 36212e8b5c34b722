/*
 * Checks a parser for tables of quoted key and value pairs by itself, then a lookup that picks its
 * table by a user setting. The fixture points OSTRELLA_BUNDLE at a temporary folder and writes two
 * small tables there, so that lookups read text the test knows. The setting and the variable are
 * shared by the whole process, which is why the setting is reset and the saved path put back after
 * each test. The last test stays off the fixture, because it needs the folder the variable named
 * before.
 */
#include "platform/foundation/LocalizedStrings.h"

#include "TestHome.h"
#include "platform/foundation/StringsTable.h"
#include "platform/foundation/UserDefaults.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
TEST(StringsTableTest, ReadsEntriesCommentsAndEscapes)
{
    const QByteArray text = "/* block\n comment */\n"
                            "\"Cue\" = \"Szene\";   // line comment\n"
                            "\"quote \\\"x\\\"\"=\"back\\\\slash\\nnew line\";\n"
                            "\"Euro\" = \"\\U20AC\";\n";
    const auto table = StringsTable::parse(text);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), 3);
    EXPECT_EQ(table->value("Cue"), "Szene");
    EXPECT_EQ(table->value("quote \"x\""), "back\\slash\nnew line");
    EXPECT_EQ(table->value("Euro"), QString(QChar(0x20AC)));
}

TEST(StringsTableTest, ReadsUtf16WithByteOrderMark)
{
    const QString text = QStringLiteral("\"Lösch\" = \"Delete\";");
    QByteArray data("\xFF\xFE", 2);
    // size() counts UTF-16 units and append() wants bytes: the 19 units here make 38 bytes, after
    // the two of the mark.
    data.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const auto table = StringsTable::parse(data);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->value(QStringLiteral("Lösch")), "Delete");
}

TEST(StringsTableTest, RejectsMalformedTables)
{
    const char* cases[] = {
        "\"a\" = \"b\"", // no semicolon
        "\"a\" \"b\";", // no equals sign
        "\"a\" = \"b;", // open text
        "a = \"b\";", // key not quoted
        "/* open comment",
        "\"a\" = \"\\U12\";", // short escape
    };
    for (const char* text : cases) {
        // Made anew for each row, so a message left by the row before cannot stand in for one this
        // row failed to give.
        QString error;
        EXPECT_FALSE(StringsTable::parse(text, &error)) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
    }
}

class LocalizedStringsTest : public ::testing::Test {
protected:
    QTemporaryDir bundle;
    // Read while the fixture is constructed, which is before SetUp puts the temporary path in its
    // place.
    QByteArray savedBundle = qgetenv("OSTRELLA_BUNDLE");

    void SetUp() override
    {
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
        qputenv("OSTRELLA_BUNDLE", bundle.path().toUtf8());
        writeTable("Localizable", "\"Cue\" = \"Default cue\";\n");
        writeTable("German", "\"Cue\" = \"Szene\";\n");
        // Comes last, so that nothing kept from an earlier test's folder can answer for the tables
        // just written.
        LocalizedStrings::clearCache();
    }
    void TearDown() override
    {
        qputenv("OSTRELLA_BUNDLE", savedBundle);
        LocalizedStrings::clearCache();
        UserDefaults::resetStandardForTesting();
    }
    void writeTable(const QString& name, const QByteArray& text)
    {
        // The file closes as it leaves this function, so the text is on disk before a lookup opens
        // it.
        QFile file(bundle.filePath(name + ".strings"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

TEST_F(LocalizedStringsTest, LooksUpTheTableNamedBySettingWithKeyAsFallback)
{
    const struct {
        QVariant tableName;
        QString key;
        QString expected;
    } cases[] = {
        {QVariant(), "Cue", "Default cue"}, {"German", "Cue", "Szene"}, {"German", "copy", "copy"}, // missing key
        {"Missing", "Cue", "Cue"}, // missing table
        {"../German", "Cue", "Default cue"}, // not a plain name: the default table
    };
    // The cache is not cleared between rows: the setting alone must switch tables, from "Default
    // cue" in the first row to "Szene" in the second.
    for (const auto& row : cases) {
        UserDefaults::standard().setObject(LocalizedStrings::tableNameKey, row.tableName);
        EXPECT_EQ(LocalizedStrings::localizedString(row.key), row.expected) << row.tableName.toString().toStdString();
    }
}

TEST_F(LocalizedStringsTest, DamagedTableShowsKeys)
{
    // The semicolon is left out, so the table does not parse. The answer is then the key, neither
    // the "Szene" that stands in the file nor the default table's "Default cue".
    writeTable("Broken", "\"Cue\" = \"Szene\"");
    UserDefaults::standard().setString(LocalizedStrings::tableNameKey, "Broken");
    EXPECT_EQ(LocalizedStrings::localizedString("Cue"), "Cue");
}

TEST(LocalizedStringsBundleTest, ShippedTableParses)
{
    QFile file(QString::fromLocal8Bit(qgetenv("OSTRELLA_BUNDLE")) + "/Localizable.strings");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString error;
    EXPECT_TRUE(StringsTable::parse(file.readAll(), &error)) << error.toStdString();
}
} // namespace
