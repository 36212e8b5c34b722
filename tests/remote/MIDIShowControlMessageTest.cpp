/*
 * Checks how MIDI Show Control messages are read from raw bytes, and the fixed list of commands
 * that MIDI can be mapped to. Parsing yields an optional: it is empty when no usable command is
 * found, and otherwise offers the command, its text fields, the cue target made from them, a fade
 * length and a status text. Most tests are tables of byte arrays, several of them cut short to
 * show that reading stops at the end of the message.
 */
#include "remote/MIDIShowControlMessage.h"

#include "MIDIBytes.h"
#include "remote/MIDICommandEntries.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using Command = MIDIShowControlMessage::Command;
using Target = MIDIShowControlMessage::Target;

TEST(MIDIShowControlMessageTest, ReadsAGoForACueOfAStack)
{
    // After F0 7F come the device (1), 02, the format (1) and the command (1 for Go). The data
    // that follows is split at zero bytes: 35 00 32 gives the fields 5 and 2.
    const auto message
        = MIDIShowControlMessage::parse(bytes({0xF0, 0x7F, 0x01, 0x02, 0x01, 0x01, 0x35, 0x00, 0x32, 0xF7}));
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->isCommand(Command::Go));
    EXPECT_EQ(message->fields(), QStringList({"5", "2"}));
    // The target takes the second field first, and both count from zero: fields 5 and 2 become 1
    // and 4.
    EXPECT_EQ(message->target(), (Target{1, 4}));
    EXPECT_TRUE(message->isAddressedTo(1));
    EXPECT_FALSE(message->isAddressedTo(2));
    EXPECT_EQ(message->statusText(), "(\n    5,\n    2\n)");
}

TEST(MIDIShowControlMessageTest, ReadsFieldsWithoutReadingPastTheMessage)
{
    struct Case {
        QByteArray message;
        QStringList fields;
        std::optional<Target> target;
    };
    // Each data byte becomes its value minus 0x30 in decimal, so 0x3A reads as 10, while 0x2E is
    // the point. A target needs two fields; fractions are dropped (1.5 gives index 0), and empty
    // or zero numbers stay at index 0 instead of going negative. A leading zero byte makes an
    // empty first field, but a trailing one adds none. Fields beyond the second do not affect the
    // target.
    const Case cases[] = {
        {bytes({0xF0, 0x7F, 1, 2, 1, 1, 0x31, 0x2E, 0x35, 0, 0x33, 0xF7}), {"1.5", "3"}, Target{2, 0}},
        {bytes({0xF0, 0x7F, 1, 2, 1, 1, 0x00, 0x31, 0xF7}), {"", "1"}, Target{0, 0}},
        {bytes({0xF0, 0x7F, 1, 2, 1, 1, 0x31, 0x32, 0x00, 0x30}), {"12", "0"}, Target{0, 11}},
        {bytes({0xF0, 0x7F, 1, 2, 1, 1, 0x37, 0xF7}), {"7"}, std::nullopt},
        {bytes({0xF0, 0x7F, 1, 2, 1, 1, 0xF7}), {}, std::nullopt},
        {bytes({0xF0, 0x7F, 1, 2, 1, 1}), {}, std::nullopt},
        {bytes({0xF0, 0x7F, 1, 2, 1, 1, 0x3A, 0x00, 0x31, 0x00, 0x39, 0x00}), {"10", "1", "9"}, Target{0, 9}},
        // A timed GO's fields begin after its time.
        {bytes({0xF0, 0x7F, 1, 2, 1, 4, 0, 0, 2, 15, 0, 0x34, 0, 0x31, 0xF7}), {"4", "1"}, Target{0, 3}},
        {bytes({0xF0, 0x7F, 1, 2, 1, 4, 0, 0, 2}), {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto message = MIDIShowControlMessage::parse(c.message);
        ASSERT_TRUE(message) << c.message.toHex().data();
        EXPECT_EQ(message->fields(), c.fields) << c.message.toHex().data();
        EXPECT_EQ(message->target(), c.target) << c.message.toHex().data();
    }
}

TEST(MIDIShowControlMessageTest, IgnoresMessagesWithoutCommandOrInFormatZero)
{
    // In turn: no header at all, an end before the command byte, and format 0 with an otherwise
    // complete Go.
    for (const QByteArray& message :
        {bytes({0xF7}), bytes({0xF0, 0x7F, 1, 2, 1}), bytes({0xF0, 0x7F, 1, 2, 0, 1, 0x31, 0, 0x31})})
        EXPECT_FALSE(MIDIShowControlMessage::parse(message)) << message.toHex().data();
}

TEST(MIDIShowControlMessageTest, TimedGoLengthRoundsFramesToTenths)
{
    struct Case {
        int seconds;
        int frames;
        float length;
    };
    // Frames count as thirtieths of a second, rounded to the nearest tenth: 29 frames are 0.967
    // and carry 2 s up to 3.0, 1 frame is 0.033 and disappears, 2 frames are 0.067 and give 0.1.
    for (const Case& c : {Case{2, 15, 2.5f}, Case{2, 29, 3.0f}, Case{0, 0, 0.0f}, Case{1, 1, 1.0f}, Case{1, 2, 1.1f}}) {
        const auto message
            = MIDIShowControlMessage::parse(bytes({0xF0, 0x7F, 1, 2, 1, 4, 0, 0, c.seconds, c.frames, 0, 0xF7}));
        ASSERT_TRUE(message);
        EXPECT_FLOAT_EQ(message->timedGoLength(), c.length) << c.seconds << " s " << c.frames << " frames";
    }
    // The message stops after the seconds, so the absent frames count as 0.
    EXPECT_FLOAT_EQ(MIDIShowControlMessage::parse(bytes({0xF0, 0x7F, 1, 2, 1, 4, 0, 0, 3}))->timedGoLength(), 3.0f);
}

TEST(MIDIShowControlMessageTest, StatusTexts)
{
    struct Case {
        QByteArray message;
        QString text;
    };
    // The numbers after MSC are device and format. Fire adds its data byte, or 0 when the message
    // ends first. Go prints its field list instead, with quotes marking an empty field, and
    // commands 12 and 0 parse but have no text.
    const Case cases[] = {
        {bytes({0xF0, 0x7F, 1, 2, 1, 2, 0xF7}), "MSC: 1 1 STOP"},
        {bytes({0xF0, 0x7F, 0x7F, 2, 3, 4, 0xF7}), "MSC: 127 3 TIMED_GO"},
        {bytes({0xF0, 0x7F, 1, 2, 1, 7, 0x09, 0xF7}), "MSC: 1 1 FIRE 9"},
        {bytes({0xF0, 0x7F, 1, 2, 1, 7}), "MSC: 1 1 FIRE 0"},
        {bytes({0xF0, 0x7F, 1, 2, 1, 11, 0xF7}), "MSC: 1 1 GO_OFF"},
        {bytes({0xF0, 0x7F, 1, 2, 1, 1, 0xF7}), "(\n)"},
        {bytes({0xF0, 0x7F, 1, 2, 1, 1, 0x00, 0x31, 0xF7}), "(\n    \"\",\n    1\n)"},
        {bytes({0xF0, 0x7F, 1, 2, 1, 12, 0xF7}), ""},
        {bytes({0xF0, 0x7F, 1, 2, 1, 0, 0xF7}), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MIDIShowControlMessage::parse(c.message)->statusText(), c.text) << c.message.toHex().data();
}

TEST(MIDICommandListTest, TwentyTwoCommandEntriesInOrderWithoutData)
{
    const MIDICommandEntries::List list = MIDICommandEntries::masterMIDICommandList();
    EXPECT_EQ(list.controlMapInputType, 0);
    const auto& commands = list.commands;
    ASSERT_EQ(commands.size(), 22u);
    const std::vector<std::tuple<size_t, QString, int>> spotChecks{
        {0, "Toggle MIDI Learn", 30}, {15, "Master Level Fader", 60}, {21, "Cue Selection Scrub", 16}};
    for (const auto& [index, name, code] : spotChecks) {
        EXPECT_EQ(commands[index]->commandName(), name);
        EXPECT_EQ(commands[index]->commandType(), code);
    }
    // A set drops duplicates, so 22 entries in it mean 22 different codes. Two entries without a
    // code would both become -1 and make it smaller.
    std::set<int> codes;
    for (const auto& command : commands) {
        codes.insert(command->commandType().value_or(-1));
        EXPECT_FALSE(command->commandData());
    }
    EXPECT_EQ(codes.size(), 22u);
}

} // namespace
