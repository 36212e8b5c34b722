/*
 * Pins the wording that describes MIDI bytes to the user, in a live form and a saved form. Each
 * test runs its table through one formatter twice, without and with the channel prefix. Bytes that
 * are not a channel message give the placeholder dashes in both.
 */
#include "remote/MIDIMessageText.h"

#include "MIDIBytes.h"

#include <gtest/gtest.h>

namespace {

TEST(MIDIMessageTextTest, LiveTexts)
{
    struct Case {
        QByteArray message;
        const char* withoutChannel;
        const char* withChannel;
    };
    // The channel is the low status nibble plus one, so 0x8F reads as Ch 16. A note-on with
    // velocity 0 reads as Note Off, and an absent second data byte prints as 0. Kinds other than
    // notes gain the word On only together with the channel.
    const Case cases[] = {
        {bytes({0x91, 0x3C, 0x64}), "Note On 60 100", "Ch 2 Note On 60 100"},
        {bytes({0x90, 0x3C, 0x00}), "Note Off 60 0", "Ch 1 Note Off 60 0"},
        {bytes({0x8F, 0x3C, 0x40}), "Note Off 60 64", "Ch 16 Note Off 60 64"},
        {bytes({0xB0, 0x07, 0x7F}), "Control Change 7 127", "Ch 1 Control Change On 7 127"},
        {bytes({0xA3, 1, 2}), "Poly Pressure 1 2", "Ch 4 Poly Pressure On 1 2"},
        {bytes({0xC5, 0x03}), "Program Change 3 0", "Ch 6 Program Change On 3 0"},
        {bytes({0xD0, 9}), "Channel Pressure 9 0", "Ch 1 Channel Pressure On 9 0"},
        {bytes({0xE2, 0, 64}), "Pitch Change 0 64", "Ch 3 Pitch Change On 0 64"},
        {bytes({0xF0, 0x7F}), "- - -", "- - -"},
        {bytes({0x3C, 0x64}), "- - -", "- - -"},
        {QByteArray(), "- - -", "- - -"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MIDIMessageText::liveDescription(c.message, false), c.withoutChannel);
        EXPECT_EQ(MIDIMessageText::liveDescription(c.message, true), c.withChannel);
    }
}

TEST(MIDIMessageTextTest, SavedTexts)
{
    struct Case {
        QByteArray learned;
        const char* withoutChannel;
        const char* withChannel;
    };
    // The value is left out of the text but still read: 90 3C 00 becomes Note Off. A record that
    // ends after its status shows number 0.
    const Case cases[] = {
        {bytes({0xC5, 0x03, 0, 0}), "Program Change 3", "Ch 6 Program Change 3"},
        {bytes({0x91, 0x3C, 0x64, 0}), "Note On 60", "Ch 2 Note On 60"},
        {bytes({0x90, 0x3C, 0x00, 0}), "Note Off 60", "Ch 1 Note Off 60"},
        {bytes({0xB0, 0x07, 0x7F, 0}), "Control Change 7", "Ch 1 Control Change 7"},
        {bytes({0xC5}), "Program Change 0", "Ch 6 Program Change 0"},
        {bytes({0xF8, 0, 0, 0}), "- - -", "- - -"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MIDIMessageText::savedDescription(c.learned, false), c.withoutChannel);
        EXPECT_EQ(MIDIMessageText::savedDescription(c.learned, true), c.withChannel);
    }
}

} // namespace
