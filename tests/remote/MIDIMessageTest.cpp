/*
 * Checks how raw packets are cut into single MIDI messages and how one message is compared,
 * classified and stored. The splitter tests pass byte arrays through a helper that wraps them as a
 * packet list and gathers what the splitter's callback reports, so that whole lists can be
 * compared. The remaining tests build a message straight from bytes and ask it about matching,
 * triggering, listen channel, stored form and value. No state passes from one test to the next.
 */
#include "remote/MIDIMessage.h"

#include "MIDIBytes.h"
#include "remote/MIDIMessageSplitter.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

// The callback writes into a local list captured by reference, so this relies on the splitter
// reporting each message before its call returns.
QList<QByteArray> split(const std::vector<QByteArray>& packets)
{
    MIDIPacketList list;
    for (const QByteArray& packet : packets)
        list.push_back({0, packet});
    QList<QByteArray> messages;
    MIDIMessageSplitter::split(list, [&](const QByteArray& message) { messages << message; });
    return messages;
}

TEST(MIDIMessageSplitterTest, SplitsPacketListsIntoMessages)
{
    struct Case {
        const char* what;
        std::vector<QByteArray> packets;
        QList<QByteArray> messages;
    };
    const QByteArray sysex = bytes({0xF0, 0x7F, 0x01, 0x02, 0x01, 0x01});
    // A status byte closes whatever came before it, and real-time bytes (0xF8 and up) vanish
    // without closing anything: 90 3C F8 64 gives 90 3C 64. Packet borders do not matter, and data
    // bytes with no status before them still come out as a message of their own.
    const Case cases[] = {
        {"clock inside a note-on", {bytes({0x90, 0x3C, 0xF8, 0x64})}, {bytes({0x90, 0x3C, 0x64})}},
        {"every real-time byte dropped", {bytes({0xFE, 0x90, 0xFA, 0x3C, 0xFF, 0x64, 0xFC})},
            {bytes({0x90, 0x3C, 0x64})}},
        {"two messages in one packet", {bytes({0x90, 0x3C, 0x64, 0x80, 0x3C, 0x00})},
            {bytes({0x90, 0x3C, 0x64}), bytes({0x80, 0x3C, 0x00})}},
        {"a note-on over two packets", {bytes({0x90, 0x3C}), bytes({0x64})}, {bytes({0x90, 0x3C, 0x64})}},
        {"data without status", {bytes({0x3C, 0x64}), bytes({0xC5, 0x03})}, {bytes({0x3C, 0x64}), bytes({0xC5, 0x03})}},
        {"end of exclusive stands alone", {sysex + bytes({0xF7})}, {sysex, bytes({0xF7})}},
        {"empty packets", {QByteArray(), QByteArray()}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(split(c.packets), c.messages) << c.what;
}

TEST(MIDIMessageSplitterTest, KeepsTheBufferFullOfALongMessageAndGoesOn)
{
    // The message is 401 bytes long and is expected back cut to the buffer size. The surplus must
    // not surface as a message, and the status bytes after it must start fresh ones, hence exactly
    // three results.
    const QByteArray longSysex = bytes({0xF0}) + QByteArray(400, 0x11);
    const auto messages = split({longSysex + bytes({0xF7, 0x90, 0x3C, 0x64})});
    // An ASSERT, since the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], longSysex.left(MIDIMessageSplitter::kBufferSize));
    EXPECT_EQ(messages[1], bytes({0xF7}));
    EXPECT_EQ(messages[2], bytes({0x90, 0x3C, 0x64}));
}

TEST(MIDIMessageTest, MatchesByKindAndNumberAndChannelWhenAsked)
{
    const QByteArray learned = bytes({0x90, 60, 100, 0});
    struct Case {
        QByteArray message;
        bool channelIndependent;
        bool channelDependent;
    };
    // Only status and number decide: value 1 matches a learned 100. The low four bits of the
    // status are the channel, so 0x91 matches 0x90 only while the channel is left out of the
    // comparison.
    const Case cases[] = {
        {bytes({0x90, 60, 1}), true, true},
        {bytes({0x91, 60, 100}), true, false}, // channel 2 against channel 1
        {bytes({0x80, 60, 0}), false, false},
        {bytes({0xB0, 60, 127}), false, false},
        {bytes({0x90, 61, 100}), false, false},
        {bytes({0x90}), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MIDIMessage(c.message).matches(learned, false), c.channelIndependent) << c.message.toHex().data();
        EXPECT_EQ(MIDIMessage(c.message).matches(learned, true), c.channelDependent) << c.message.toHex().data();
    }
    // A learned record too short to hold a number matches nothing, just like a message that is too
    // short.
    EXPECT_FALSE(MIDIMessage(bytes({0x90, 60, 100})).matches(bytes({0x90}), false));
}

TEST(MIDIMessageTest, TriggersListenChannelsAndLearnedRecords)
{
    EXPECT_TRUE(MIDIMessage(bytes({0x90, 60, 1})).isTrigger());
    EXPECT_TRUE(MIDIMessage(bytes({0xB0, 7, 0})).isTrigger());
    EXPECT_TRUE(MIDIMessage(bytes({0xC0, 3})).isTrigger());
    // A note-on with velocity 0 is no trigger, and one whose velocity is absent counts the same. A
    // control change triggers even with value 0.
    EXPECT_FALSE(MIDIMessage(bytes({0x90, 60, 0})).isTrigger());
    EXPECT_FALSE(MIDIMessage(bytes({0x90, 60})).isTrigger());
    EXPECT_FALSE(MIDIMessage(bytes({0x85, 60, 64})).isTrigger());

    for (int status = 0x90; status <= 0x9F; ++status) {
        const MIDIMessage message(bytes({status, 60, 100}));
        // Listen channels count from 1 while the status nibble counts from 0, so channel 10 is
        // 0x99. Channel 0 accepts all sixteen.
        EXPECT_EQ(message.isOnListenChannel(10), status == 0x99) << status;
        EXPECT_TRUE(message.isOnListenChannel(0));
    }

    // A learned record has four bytes: shorter messages are filled up with zeros, longer ones are
    // cut.
    EXPECT_EQ(MIDIMessage(bytes({0xC5, 3})).learnedRecord(), bytes({0xC5, 3, 0, 0}));
    EXPECT_EQ(MIDIMessage(bytes({0x90, 60, 100})).learnedRecord(), bytes({0x90, 60, 100, 0}));
    EXPECT_EQ(MIDIMessage(bytes({0xF0, 1, 2, 3, 4, 5})).learnedRecord(), bytes({0xF0, 1, 2, 3}));
    EXPECT_EQ(MIDIMessage(bytes({0xC5, 3})).value(), 0);
    EXPECT_FLOAT_EQ(MIDIMessage(bytes({0xB0, 7, 127})).position(), 1.0f);
}

} // namespace
