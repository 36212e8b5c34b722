/*
 * Sends OSC packets through the keyed archiver and back and compares what returns. One test
 * archives a packet parsed from real bytes and expects equal messages. The other builds archives
 * by hand from ForeignRecord, whose class names and entries the unarchiver takes for those of real
 * packets, to show how content that does not fit is restored. Both go through roundTrip, which
 * decodes with the class list that QTXOSCPacket supplies.
 */
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "remote/QTXOSCPacket.h"

#include <gtest/gtest.h>

namespace {
template <size_t N> QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

// Stands in for an archive written elsewhere: any class name, any entries.
class ForeignRecord : public Archivable {
public:
    ForeignRecord(QString className, std::map<QString, ArchiveValue> entries)
        : className_(std::move(className))
        , entries_(std::move(entries))
    {
    }
    // The name under which the record is archived, and so what makes the unarchiver build a real
    // QTXOSCMessage or QTXOSCPacket from these entries.
    QString archiveClassName() const override { return className_; }
    void encodeWithCoder(KeyedArchiver& archiver) const override
    {
        for (const auto& [key, value] : entries_)
            archiver.encodeObject(value, key);
    }

private:
    QString className_;
    std::map<QString, ArchiveValue> entries_;
};

// Takes the base type so that a parsed packet and a ForeignRecord can both be the root. The result
// may be null, so callers check it before use.
std::shared_ptr<QTXOSCPacket> roundTrip(const std::shared_ptr<Archivable>& root)
{
    return KeyedUnarchiver::unarchiveObject<QTXOSCPacket>(
        KeyedArchiver::archivedData(root), QTXOSCPacket::archiveClasses());
}

TEST(QTXOSCArchive, PacketComesBackWithItsMessagesAndArguments)
{
    // The element sizes must match their bytes: 0x18 is 24 (16 address, 4 tags, 4 float) and 0x14
    // is 20 (8 address, 4 tags, 4 integer, 4 string). The integer FF FF FF FE is -2.
    const auto packet = QTXOSCPacket::packetParsedFrom(bytes("#bundle\0\0\0\0\0\0\0\0\x01"
                                                             "\0\0\0\x18/tracks/2/fader\0,f\0\0\x3f\0\0\0"
                                                             "\0\0\0\x14/a/b\0\0\0\0,is\0\xff\xff\xff\xfeok\0\0"));
    ASSERT_EQ(packet->type(), QTXOSCPacket::kBundle);

    const auto restored = roundTrip(packet);

    ASSERT_NE(restored, nullptr);
    ASSERT_EQ(restored->type(), QTXOSCPacket::kBundle);
    const auto bundle = restored->bundleContent();
    ASSERT_NE(bundle, nullptr);
    ASSERT_EQ(bundle->numberOfBundles(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto& original = *packet->bundleContent()->bundleAtIndex(i);
        const auto& copy = *bundle->bundleAtIndex(i);
        EXPECT_EQ(copy.addressString(), original.addressString());
        EXPECT_EQ(copy.addressPattern(), original.addressPattern());
        EXPECT_EQ(copy.typeTagString(), original.typeTagString());
        EXPECT_EQ(copy.arguments(), original.arguments());
        // Comparing the lists is not enough, because QVariant can call an int and a float of the
        // same value equal. The type ids show that each argument kept its type.
        for (int a = 0; a < copy.numberOfArguments(); ++a)
            EXPECT_EQ(copy.argumentAtIndex(a).typeId(), original.argumentAtIndex(a).typeId());
    }
}

TEST(QTXOSCArchive, ContentThatDoesNotFitGivesNoContentOrDefaults)
{
    // The array mixes the integer 1 with a bool. The restored list is expected to be empty, so the
    // integer is not kept alone, while the address still comes through.
    const auto message = std::make_shared<ForeignRecord>("QTXOSCMessage",
        std::map<QString, ArchiveValue>{{"OSCAddressString", ArchiveValue::fromString("/cues/1")},
            {"OSCArguments", ArchiveValue::fromArray({ArchiveValue::fromInteger(1), ArchiveValue::fromBool(true)})}});
    // The type entry says message but the content is a bundle. The packet is still restored, as
    // kNotOSC with neither kind of content, so a reader is not handed a bundle under the message
    // type.
    const auto bundleClaimedAsMessage = std::make_shared<ForeignRecord>("QTXOSCPacket",
        std::map<QString, ArchiveValue>{{"OSCPacketType", ArchiveValue::fromInteger(QTXOSCPacket::kMessage)},
            {"OSCPacketContent", ArchiveValue::fromObject(std::make_shared<QTXOSCBundle>())}});
    const auto messagePacket = std::make_shared<ForeignRecord>("QTXOSCPacket",
        std::map<QString, ArchiveValue>{{"OSCPacketType", ArchiveValue::fromInteger(QTXOSCPacket::kMessage)},
            {"OSCPacketContent", ArchiveValue::fromObject(message)}});

    const auto mismatched = roundTrip(bundleClaimedAsMessage);
    ASSERT_NE(mismatched, nullptr);
    EXPECT_EQ(mismatched->type(), QTXOSCPacket::kNotOSC);
    EXPECT_EQ(mismatched->messageContent(), nullptr);
    EXPECT_EQ(mismatched->bundleContent(), nullptr);

    const auto withBadArgument = roundTrip(messagePacket);
    ASSERT_NE(withBadArgument, nullptr);
    ASSERT_NE(withBadArgument->messageContent(), nullptr);
    EXPECT_EQ(withBadArgument->messageContent()->addressString(), "/cues/1");
    EXPECT_TRUE(withBadArgument->messageContent()->arguments().isEmpty());
}
} // namespace
