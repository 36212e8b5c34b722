/*
 * Checks that node entries and command entries survive archiving, and what they look like when
 * archived entries are missing. A filled record is archived, decoded through the ShowDataClasses
 * registry and compared field by field; a second decode of an archive stripped with withoutKeys
 * shows the difference between an absent value and an empty list. Copies are checked for what they
 * share with their source.
 */
#include "ArchiveEditing.h"
#include "show/ArtNetNodeEntry.h"
#include "show/InputControlMap.h"
#include "show/ShowDataClasses.h"

#include <gtest/gtest.h>

using namespace ArchiveEditing;

namespace {
// Fills each field with a value that differs from a new entry, so a field lost in the archive
// cannot pass by matching its default.
std::shared_ptr<ArtNetNodeEntry> replyEntry()
{
    auto entry = std::make_shared<ArtNetNodeEntry>();
    entry->setIp(QStringLiteral("10.0.0.7"));
    entry->setMacAddress(QStringLiteral("00:11:22:aa:bb:cc"));
    entry->setManufacturerCode(QStringLiteral("514e"));
    entry->setShortName(QStringLiteral("Node"));
    entry->setLongName(QStringLiteral("Node long"));
    entry->setNumPorts(4);
    // The two bytes differ and neither is zero, so a swapped or shortened value would not compare
    // equal.
    entry->setSubnet(0x0102);
    entry->portTypes()->assign({0x80, 0x80, 0x40, 0xC0});
    entry->inputUniverses()->assign({1, 2, 3, 4});
    entry->outputUniverses()->assign({5, 6, 7, 8});
    return entry;
}
} // namespace

TEST(EntryRecords, NodeEntryRoundTripsAndDefaultsMissingKeys)
{
    const ArtNetNodeEntry fresh;
    // A new entry has -1 here, whereas an entry decoded without the key has no value at all, as
    // checked further down.
    EXPECT_EQ(fresh.subnet(), -1);
    EXPECT_EQ(fresh.numPorts(), 0);
    EXPECT_EQ(fresh.ip(), QString());
    EXPECT_TRUE(fresh.portTypes()->empty());

    const auto entry = replyEntry();
    const QByteArray archive = KeyedArchiver::archivedData(entry);
    const auto back = KeyedUnarchiver::unarchiveObject<ArtNetNodeEntry>(archive, ShowDataClasses::all());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ip(), entry->ip());
    EXPECT_EQ(back->macAddress(), entry->macAddress());
    EXPECT_EQ(back->manufacturerCode(), entry->manufacturerCode());
    EXPECT_EQ(back->shortName(), entry->shortName());
    EXPECT_EQ(back->longName(), entry->longName());
    EXPECT_EQ(back->numPorts(), 4);
    EXPECT_EQ(back->subnet(), 0x0102);
    EXPECT_EQ(*back->portTypes(), *entry->portTypes());
    EXPECT_EQ(*back->inputUniverses(), *entry->inputUniverses());
    EXPECT_EQ(*back->outputUniverses(), *entry->outputUniverses());

    const auto bare = KeyedUnarchiver::unarchiveObject<ArtNetNodeEntry>(
        withoutKeys(archive, QStringLiteral("ArtNetNodeEntry"), {"subnet", "shortName", "portTypes", "inputUniverses"}),
        ShowDataClasses::all());
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->subnet());
    EXPECT_FALSE(bare->shortName());
    // Removed lists come back empty but not null, while the one left in the archive keeps its four
    // values.
    EXPECT_TRUE(bare->portTypes()->empty());
    EXPECT_TRUE(bare->inputUniverses()->empty());
    EXPECT_EQ(bare->outputUniverses()->size(), 4u);
}

TEST(EntryRecords, NodeEntryCopySharesItsLists)
{
    const auto entry = replyEntry();
    const auto copy = entry->copy();
    // Changes the source after the copy was made: the copy sees 4 + 1 = 5 port types because both
    // hold the same list. The short name, set next, belongs to each entry alone.
    entry->portTypes()->push_back(0);
    EXPECT_EQ(copy->portTypes()->size(), 5u);
    copy->setShortName(QStringLiteral("Other"));
    EXPECT_EQ(entry->shortName(), QStringLiteral("Node"));
}

TEST(EntryRecords, CommandEntryRoundTripsUnderItsKeys)
{
    auto command = std::make_shared<InputControlMap>();
    command->setCommandName(QStringLiteral("Play"));
    command->setCommandType(41);
    // The length is given because the data ends in a zero byte; without it the literal would be
    // cut to three bytes.
    command->setCommandData(QByteArray("\x90\x3C\x7F\x00", 4));
    const QByteArray archive = KeyedArchiver::archivedData(command);
    const QString className = QStringLiteral("InputControlMap");
    // Looks at the stored records themselves. A round trip alone would still pass if writer and
    // reader both changed to another key, and existing files would then no longer load.
    for (const char* key : {"commandName", "commandType", "commandData"})
        EXPECT_TRUE(rawEntry(archive, className, QString::fromLatin1(key))) << key;

    const auto back = KeyedUnarchiver::unarchiveObject<InputControlMap>(archive, ShowDataClasses::all());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->commandName(), QStringLiteral("Play"));
    EXPECT_EQ(back->commandType(), 41);
    EXPECT_EQ(back->commandData(), QByteArray("\x90\x3C\x7F\x00", 4));

    const auto noData = KeyedUnarchiver::unarchiveObject<InputControlMap>(
        KeyedArchiver::archivedData(std::make_shared<InputControlMap>()), ShowDataClasses::all());
    ASSERT_TRUE(noData);
    // Data that was never set stays absent after the round trip and does not turn into an empty
    // byte array.
    EXPECT_FALSE(noData->commandData());
    EXPECT_EQ(command->copy()->commandData(), command->commandData());
}
