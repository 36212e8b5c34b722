/*
 * Checks how a fixture preset is written to a keyed archive and read back, down to the stored
 * bytes. Most tests archive a preset, alter the archive through the editing helpers (a key
 * removed, renamed or given another value) and decode the result, so they pin what a reader does
 * with files a writer would not produce. Others go through readFile and writeFile to cover the
 * root class and the size bound. The last one covers state that archiving leaves behind in the
 * preset object.
 */
#include "ArchiveEditing.h"
#include "TestHome.h"
#include "show/KVDMXFixturePreset.h"
#include "show/QTXOstrellaOutTrack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace ArchiveEditing;

namespace {
const QString kPreset = QStringLiteral("KVDMXFixturePreset");

std::shared_ptr<KVDMXFixturePreset> decodePreset(const QByteArray& archive)
{
    return KeyedUnarchiver::unarchiveObject<KVDMXFixturePreset>(archive, KVDMXFixturePreset::fileClasses());
}

// Looks at the raw entry without decoding it. A missing entry, or one that is not data, gives
// "(none)", which cannot be mistaken for the 16 zero bytes of an unset colour.
QByteArray storedBytes(const QByteArray& archive, const char* key)
{
    const auto entry = rawEntry(archive, kPreset, QString::fromLatin1(key));
    return entry && entry->isType(ArchivePropertyList::Type::Data) ? entry->dataValue() : QByteArray("(none)");
}
} // namespace

TEST(FixturePreset, ColoursAreStoredAsLittleEndianFloats)
{
    // A colour is four 4-byte floats, 16 bytes in all. 1.0 is 0x3f800000 and so reads 0000803f
    // with the low byte first; 0.5 is 0x3f000000 and reads 0000003f.
    struct Case {
        std::optional<Color> color;
        QByteArray bytes;
    };
    const Case cases[] = {
        {Color{1.0f, 0.5f, 0.0f, 1.0f}, QByteArray::fromHex("0000803f0000003f000000000000803f")},
        {Color{1.0f, 0.0f, 0.0f, 1.0f}, QByteArray::fromHex("0000803f00000000000000000000803f")},
        {std::nullopt, QByteArray(16, '\0')},
    };
    for (const Case& c : cases) {
        auto preset = std::make_shared<KVDMXFixturePreset>();
        preset->setStartColor(c.color);
        const QByteArray archive = KeyedArchiver::archivedData(preset);
        EXPECT_EQ(storedBytes(archive, "startColor").toHex(), c.bytes.toHex());
        EXPECT_EQ(storedBytes(archive, "endColor"), QByteArray(16, '\0'));
        // An unset colour is stored as zeros, not as a missing key, so the comparison after
        // decoding is made just for colours that were set.
        if (c.color) {
            EXPECT_EQ(decodePreset(archive)->startColor(), c.color);
        }
    }
}

TEST(FixturePreset, MissingOrShortColoursReadAsBlackAndWhite)
{
    const QByteArray archive = KeyedArchiver::archivedData(std::make_shared<KVDMXFixturePreset>());
    const auto missing = decodePreset(withoutKeys(archive, kPreset, {"startColor", "endColor"}));
    EXPECT_EQ(missing->startColor(), Color::black());
    EXPECT_EQ(missing->endColor(), Color::white());

    const auto shortEntries = decodePreset(editRecords(archive, kPreset, [](Entries& entries) {
        for (auto& [key, value] : entries) {
            // These are 14 bytes: three floats of 1.0 and half of a fourth. The entry has to be
            // dropped whole, which the start colour shows: had its first three floats been used,
            // it would not be black.
            if (key == u"startColor" || key == u"endColor")
                value = ArchivePropertyList::data(QByteArray::fromHex("0000803f0000803f0000803f0000"));
        }
    }));
    EXPECT_EQ(shortEntries->startColor(), Color::black());
    EXPECT_EQ(shortEntries->endColor(), Color::white());
}

TEST(FixturePreset, MissingKeysTakeTheirOwnDefaults)
{
    // The values set here differ from the defaults expected below, so a key that was still read
    // after its removal would show up.
    auto preset = std::make_shared<KVDMXFixturePreset>();
    preset->setType(QTXOstrellaOutTrack::ColorChanger);
    preset->setManufacturerName(QStringLiteral("Maker"));
    preset->setXroughPower(10.0f);
    preset->setYroughPower(20.0f);
    preset->setRangeLo(1.0f);
    preset->setRangeHi(2.0f);
    preset->setXRangeLo(3.0f);
    preset->setXRangeHi(4.0f);
    preset->setYRangeLo(5.0f);
    preset->setYRangeHi(6.0f);
    preset->setColorMode(1);
    const QByteArray archive = KeyedArchiver::archivedData(preset);

    const auto bare = decodePreset(withoutKeys(archive, kPreset,
        {"type", "content", "colorMode", "xRoughPower", "yRoughPower", "rangeLo", "rangeHi", "xRangeLo", "xRangeHi",
            "yRangeLo", "yRangeHi", "manufacturerName", "modelName", "presetName"}));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->type(), 0);
    EXPECT_FALSE(bare->content());
    EXPECT_EQ(bare->colorMode(), 0);
    EXPECT_EQ(bare->xroughPower(), 50.0f);
    EXPECT_EQ(bare->yroughPower(), 50.0f);
    EXPECT_EQ(bare->rangeLo(), 0.0f);
    EXPECT_EQ(bare->rangeHi(), 255.0f);
    EXPECT_EQ(bare->xRangeLo(), 0.0f);
    EXPECT_EQ(bare->xRangeHi(), 100.0f);
    EXPECT_EQ(bare->yRangeLo(), 0.0f);
    EXPECT_EQ(bare->yRangeHi(), 100.0f);
    // A missing name decodes as no name, even for the manufacturer, although a newly made preset
    // starts with "Unknown". Decoding must therefore clear that initial value.
    EXPECT_FALSE(bare->manufacturerName());
    EXPECT_FALSE(bare->modelName());
    EXPECT_FALSE(bare->presetName());
    EXPECT_EQ(KVDMXFixturePreset().manufacturerName(), QStringLiteral("Unknown"));

    // Only "xRoughPower" with a capital R is read.
    EXPECT_EQ(decodePreset(renamedKey(archive, kPreset, "xRoughPower", "xroughPower"))->xroughPower(), 50.0f);
    // The untouched archive gives the set values back, which proves that the defaults above came
    // from the missing keys and not from a failure to store them.
    const auto full = decodePreset(archive);
    EXPECT_EQ(full->type(), 2);
    EXPECT_EQ(full->xroughPower(), 10.0f);
    EXPECT_EQ(full->yRangeHi(), 6.0f);
    EXPECT_EQ(full->colorMode(), 1);
    EXPECT_EQ(full->manufacturerName(), QStringLiteral("Maker"));
}

TEST(FixturePreset, NumbersInAnyFormAndNullsAreRead)
{
    const QByteArray archive = KeyedArchiver::archivedData(std::make_shared<KVDMXFixturePreset>());
    // The entries swap their usual forms: a real for the whole-number type and an integer for the
    // float range. The null counts as a missing key, so xRangeHi falls back to 100 and not to 0.
    const auto preset = decodePreset(editRecords(archive, kPreset, [](Entries& entries) {
        for (auto& [key, value] : entries) {
            if (key == u"type")
                value = ArchivePropertyList::real(2.0);
            if (key == u"rangeHi")
                value = ArchivePropertyList::integer(200);
            if (key == u"xRangeHi")
                value = ArchivePropertyList::uid(0); // null
        }
    }));
    EXPECT_EQ(preset->type(), 2);
    EXPECT_EQ(preset->rangeHi(), 200.0f);
    EXPECT_EQ(preset->xRangeHi(), 100.0f);
}

TEST(FixturePreset, FileKeepsLayoutAndRefusesOtherRoots)
{
    auto preset = std::make_shared<KVDMXFixturePreset>();
    auto layout = KVDMXChannel::universe();
    (*layout)[2]->setType(KVDMXChannel::Red);
    preset->setContent(layout);
    EXPECT_NE(preset->content(), layout); // a list of its own ...
    EXPECT_EQ((*preset->content())[2], (*layout)[2]); // ... holding the same channels
    preset->setPresetName(QStringLiteral("RGB par"));

    const QString path = QDir(TestHome::path()).filePath(QStringLiteral("par.qtxfixture"));
    ASSERT_TRUE(KVDMXFixturePreset::writeFile(preset, path));
    const auto back = KVDMXFixturePreset::readFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->presetName(), QStringLiteral("RGB par"));
    ASSERT_EQ(back->content()->size(), 512u);
    EXPECT_EQ((*back->content())[2]->type(), KVDMXChannel::Red);

    const QString other = QDir(TestHome::path()).filePath(QStringLiteral("track.qtxfixture"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // This is a valid archive, but its root is a channel, so the refusal rests on the root's class
    // and not on damaged bytes.
    file.write(KeyedArchiver::archivedData(std::make_shared<KVDMXChannel>(1, 0, 0)));
    file.close();
    EXPECT_FALSE(KVDMXFixturePreset::readFile(other));
    EXPECT_FALSE(KVDMXFixturePreset::readFile(QDir(TestHome::path()).filePath(QStringLiteral("missing.qtxfixture"))));
}

// A fixture file is decoded at many times its size: an oversized one is refused unread, while a
// preset of the whole universe stays far below the bound.
TEST(FixturePreset, AFileLargerThanItsBoundIsRefused)
{
    auto preset = std::make_shared<KVDMXFixturePreset>();
    preset->setContent(KVDMXChannel::universe());
    const QString whole = QDir(TestHome::path()).filePath(QStringLiteral("whole.qtxfixture"));
    ASSERT_TRUE(KVDMXFixturePreset::writeFile(preset, whole));
    EXPECT_LT(QFileInfo(whole).size(), KVDMXFixturePreset::kMaxFileBytes / 8);

    // Each character takes at least one byte in the file, so a name this long passes the bound by
    // itself. Writing has no such limit and must succeed here.
    preset->setManufacturerName(QString(KVDMXFixturePreset::kMaxFileBytes, u'x'));
    const QString huge = QDir(TestHome::path()).filePath(QStringLiteral("huge.qtxfixture"));
    ASSERT_TRUE(KVDMXFixturePreset::writeFile(preset, huge));
    // Without this check the refusal below could pass for a file that was never too large.
    ASSERT_GT(QFileInfo(huge).size(), KVDMXFixturePreset::kMaxFileBytes);
    EXPECT_FALSE(KVDMXFixturePreset::readFile(huge));
}

TEST(FixturePreset, MutableCopySharesObjectsAndCopiesColourBytes)
{
    auto preset = std::make_shared<KVDMXFixturePreset>();
    preset->setContent(KVDMXChannel::universe());
    preset->setStartColor(Color{0.0f, 1.0f, 0.0f, 1.0f});
    KeyedArchiver::archivedData(preset); // fills the colour bytes
    const auto copy = preset->mutableCopy();
    // The pointers are equal: the copy holds the same list, so a change to the list through one
    // preset shows in the other.
    EXPECT_EQ(copy->content(), preset->content());
    // With no colour set, archiving falls back on the bytes the copy took over, so green (0, 1, 0,
    // 1) is still written. A preset that was never archived with a colour has no such bytes and
    // writes zeros, as the first test shows.
    copy->setStartColor(std::nullopt);
    const QByteArray archive = KeyedArchiver::archivedData(copy);
    EXPECT_EQ(storedBytes(archive, "startColor").toHex(), QByteArray("000000000000803f000000000000803f"));
}
