/*
 * Parses hand-written datagrams and checks the type, content and log line that result. Two
 * parameterized suites carry most of the cases: one lists datagrams that must give a message, the
 * other datagrams that must be refused with exactly one log line and no content. Plain tests then
 * cover address splitting, addresses that are not UTF-8, the byte search and the order of messages
 * in a bundle. Since the literals are raw bytes, their NUL padding to multiples of four is part of
 * what is tested.
 */
#include "remote/QTXOSCPacket.h"

#include "LogCapture.h"
#include "OSCTestBytes.h"

#include <gtest/gtest.h>

namespace {
// The bytes of a literal, embedded NULs included (without the literal's own terminator).
template <size_t N> QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

// One datagram and the message expected from it. The type tags are given without their leading
// comma. The number of arguments need not equal the number of tags, since a tag can yield no entry
// or several.
struct MessageCase {
    const char* name;
    QByteArray datagram;
    QString address;
    QString typeTags;
    QVariantList arguments;
};

class ParsesMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ParsesMessage, AddressTagsAndArguments)
{
    const MessageCase& c = GetParam();
    const QTXOSCPacket packet(c.datagram);

    ASSERT_EQ(packet.type(), QTXOSCPacket::kMessage);
    const auto message = packet.messageContent();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->addressString(), c.address);
    EXPECT_EQ(message->typeTagString(), c.typeTags);
    ASSERT_EQ(message->numberOfArguments(), c.arguments.size());
    for (int i = 0; i < c.arguments.size(); ++i) {
        // Types are compared as well as values, because QVariant can treat an integer and a float
        // of equal value as equal.
        EXPECT_EQ(message->argumentAtIndex(i).typeId(), c.arguments[i].typeId()) << "argument " << i;
        EXPECT_EQ(message->argumentAtIndex(i), c.arguments[i]) << "argument " << i;
    }
}

// Strings take their NUL and are then padded to four bytes: "ab" takes 4, while "abcd" takes 8,
// and the integer 5 behind each shows that the reader stopped at the right place. A colour yields
// four floats, each byte divided by 255, so FF 00 80 FF gives 1, 0, 128/255 and 1, and with the
// float before it five entries. The T tag yields no entry and takes no bytes, so the f after it
// reads 3F 80 00 00 as 1.0.
INSTANTIATE_TEST_SUITE_P(Datagrams, ParsesMessage,
    ::testing::Values(MessageCase{"NoArguments", bytes("/midi\0\0\0,\0\0\0"), "/midi", "", {}},
        MessageCase{"FourByteAddressThenFourNuls", bytes("/abc\0\0\0\0,i\0\0\0\0\0\x07"), "/abc", "i", {7}},
        MessageCase{"NegativeInteger", bytes("/a\0\0,i\0\0\xff\xff\xff\xfe"), "/a", "i", {-2}},
        MessageCase{"FloatThenColourGivesFiveEntries", bytes("/c\0\0,fr\0\x3f\0\0\0\xff\0\x80\xff"), "/c", "fr",
            {0.5f, 1.0f, 0.0f, float(128.0 / 255.0), 1.0f}},
        MessageCase{"TwoCharacterStringTakesFourBytes", bytes("/s\0\0,si\0ab\0\0\0\0\0\x05"), "/s", "si", {"ab", 5}},
        MessageCase{
            "FourCharacterStringTakesEight", bytes("/s\0\0,si\0abcd\0\0\0\0\0\0\0\x05"), "/s", "si", {"abcd", 5}},
        MessageCase{"TagWithoutDataTakesNoBytes", bytes("/t\0\0,Tf\0\x3f\x80\0\0"), "/t", "Tf", {1.0f}},
        MessageCase{"NoTypeTagString", bytes("/x\0\0"), "/x", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RejectCase {
    const char* name;
    QByteArray datagram;
    int type;
    QString logLine;
};

// Test cases print as their names.
void PrintTo(const MessageCase& c, std::ostream* out)
{
    *out << c.name;
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RejectCase.
void PrintTo(const RejectCase& c, std::ostream* out)
{
    *out << c.name;
}

class RejectsDatagram : public ::testing::TestWithParam<RejectCase> {};

TEST_P(RejectsDatagram, WithoutContentAndWithLogLine)
{
    const RejectCase& c = GetParam();
    // Must exist before the packet, whose constructor does the parsing and logging. The comparison
    // with the whole list also fails on a second line.
    LogCapture log;
    const QTXOSCPacket packet(c.datagram);

    EXPECT_EQ(packet.type(), c.type);
    EXPECT_EQ(packet.messageContent(), nullptr);
    EXPECT_EQ(packet.bundleContent(), nullptr);
    EXPECT_EQ(log.lines(), QStringList{c.logLine});
}

const QString kNotValid = QStringLiteral("Not a valid OSC packet: ");

// Offsets count from the start of the datagram, and the first element's size field is at 16. In
// ElementSizeFieldCut the bundle is 16 + 4 + 6 = 26 bytes and two more make 28, which passes the
// multiple-of-four check but leaves half a size field at 26. The size 0x80000000 would be negative
// as a signed 32-bit number and must still count as too long. In the last case a NUL does follow,
// in the next element's size field, but an element may not read beyond its own end. The empty
// datagram passes the size check, as 0 mod 4 is 0.
INSTANTIATE_TEST_SUITE_P(Datagrams, RejectsDatagram,
    ::testing::Values(RejectCase{"SixBytes", bytes("/ab\0\0\0"), QTXOSCPacket::kSizeNotMultipleOfFour,
                          kNotValid + "size is not a multiple of 4. 6 mod 4 = 2"},
        RejectCase{"HashButNoBundle", bytes("#bun\0\0\0\0"), QTXOSCPacket::kNotOSC,
            kNotValid + "neither a message nor a bundle."},
        RejectCase{"Empty", QByteArray(), QTXOSCPacket::kNotOSC, kNotValid + "neither a message nor a bundle."},
        RejectCase{"AddressWithoutNul", bytes("/abc"), QTXOSCPacket::kNotOSC,
            kNotValid + "address without its terminating NUL."},
        RejectCase{"TypeTagsWithoutNul", bytes("/a\0\0,fff"), QTXOSCPacket::kNotOSC,
            kNotValid + "type tag string without its terminating NUL."},
        RejectCase{"FloatPastTheEnd", bytes("/a\0\0,f\0\0"), QTXOSCPacket::kNotOSC,
            kNotValid + "'f' argument runs past the end of the message."},
        RejectCase{"SecondArgumentPastTheEnd", bytes("/a\0\0,if\0\0\0\0\x01"), QTXOSCPacket::kNotOSC,
            kNotValid + "'f' argument runs past the end of the message."},
        RejectCase{"ColourPastTheEnd", bytes("/a\0\0,r\0\0"), QTXOSCPacket::kNotOSC,
            kNotValid + "'r' argument runs past the end of the message."},
        RejectCase{"StringWithoutNul", bytes("/a\0\0,s\0\0abcd"), QTXOSCPacket::kNotOSC,
            kNotValid + "string argument without its terminating NUL."},
        RejectCase{"StringNotUtf8", bytes("/a\0\0,s\0\0\xff\xfe\0\0"), QTXOSCPacket::kNotOSC,
            kNotValid + "string argument is not valid UTF-8."},
        RejectCase{"ElementSizeTwoToThe31", bytes("#bundle\0\0\0\0\0\0\0\0\x01\x80\0\0\0/a\0\0"), QTXOSCPacket::kNotOSC,
            kNotValid + "bundle element at offset 16 runs past the end of the bundle."},
        RejectCase{"ElementFourBytesTooLong", bytes("#bundle\0\0\0\0\0\0\0\0\x01\0\0\0\x0c/a\0\0,\0\0\0"),
            QTXOSCPacket::kNotOSC, kNotValid + "bundle element at offset 16 runs past the end of the bundle."},
        RejectCase{"ElementSizeFieldCut", OSCTestBytes::bundle({bytes("/a\0\0,\0")}) + bytes("\0\0"),
            QTXOSCPacket::kNotOSC, kNotValid + "bundle element at offset 26 runs past the end of the bundle."},
        RejectCase{"ElementStringEndsOnlyInNextElement", OSCTestBytes::bundle({bytes("/a\0\0,s\0\0"), bytes("ab\0\0")}),
            QTXOSCPacket::kNotOSC,
            kNotValid + "bundle element at offset 16: string argument without its terminating NUL."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QTXOSCMessage, AddressIsSplitAsAPath)
{
    const QTXOSCPacket packet(bytes("/tracks/1/fader\0,f\0\0\x3f\0\0\0"));
    ASSERT_NE(packet.messageContent(), nullptr);
    // The leading slash is an entry of its own, so three names give four entries.
    EXPECT_EQ(packet.messageContent()->addressPattern(), (QStringList{"/", "tracks", "1", "fader"}));
}

TEST(QTXOSCMessage, AddressThatIsNotUtf8GivesNoAddress)
{
    const QTXOSCPacket packet(bytes("/\xff\0\0,i\0\0\0\0\0\x01"));
    ASSERT_NE(packet.messageContent(), nullptr);
    // A bad address only empties the address and its pattern; the message survives with its
    // argument. A string argument that is not UTF-8, by contrast, makes the whole datagram
    // invalid.
    EXPECT_TRUE(packet.messageContent()->addressString().isEmpty());
    EXPECT_EQ(packet.messageContent()->numberOfAddressPatterns(), 0);
    EXPECT_EQ(packet.messageContent()->arguments(), (QVariantList{1}));
}

TEST(QTXOSCMessage, ByteOffsetStaysInsideTheData)
{
    // The first match counts: there is another NUL at 4. A byte that is absent gives -1, and so
    // does empty data.
    EXPECT_EQ(QTXOSCMessage::byteOffSet('\0', bytes("ab\0c\0")), 2);
    EXPECT_EQ(QTXOSCMessage::byteOffSet('x', bytes("abc")), -1);
    EXPECT_EQ(QTXOSCMessage::byteOffSet('x', QByteArray()), -1);
}

TEST(QTXOSCBundle, DeliversEveryMessageInOrderWhateverItsTimeTag)
{
    const QTXOSCPacket packet(
        OSCTestBytes::bundle({bytes("/cues/1\0,i\0\0\0\0\0\x01"), bytes("/cues/2\0,f\0\0\x3f\0\0\0")}));

    ASSERT_EQ(packet.type(), QTXOSCPacket::kBundle);
    const auto bundle = packet.bundleContent();
    ASSERT_NE(bundle, nullptr);
    // The count is of the messages in the bundle, so valid indexes here are 0 and 1, and index 2
    // gives null.
    ASSERT_EQ(bundle->numberOfBundles(), 2);
    EXPECT_EQ(bundle->bundleAtIndex(0)->addressString(), "/cues/1");
    EXPECT_EQ(bundle->bundleAtIndex(0)->arguments(), (QVariantList{1}));
    EXPECT_EQ(bundle->bundleAtIndex(1)->addressString(), "/cues/2");
    EXPECT_EQ(bundle->bundleAtIndex(1)->arguments(), (QVariantList{0.5f}));
    EXPECT_EQ(bundle->bundleAtIndex(2), nullptr);
}
} // namespace
