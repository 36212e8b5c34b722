/*
 * Assigns the same few MIDI messages to different commands and checks whether an earlier
 * assignment is moved, shared or kept. Each test starts with empty maps and calls the static
 * assign functions in turn, so every call acts on what the earlier ones left behind. The fixture
 * counts the save notifications that the calls post.
 */
#include "remote/MIDILearnAssignments.h"

#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

namespace {

// The two notes differ in velocity as well as in channel, so a match between them shows that the
// velocity does not count.
const QByteArray note60Channel1("\x90\x3C\x64", 3);
const QByteArray note60Channel2("\x91\x3C\x40", 3);
// A stored record is the three message bytes plus one more. The length is given because a plain C
// string would end at the zero and lose that byte.
const QByteArray note60Record("\x90\x3C\x64\x00", 4);

class MIDILearnAssignmentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The center outlives the fixture and the handler captures it, so TearDown has to remove
        // the observer.
        NotificationCenter::defaultCenter().addObserver(
            MIDILearnAssignments::kUpdateSelectedMapNotification, nullptr, [this](const Notification&) { ++saves; },
            this);
    }
    void TearDown() override { NotificationCenter::defaultCenter().removeObserver(this); }

    MIDIMaps maps;
    int saves = 0;
};

TEST_F(MIDILearnAssignmentsTest, LearningTheSameMessageForAnotherCommandMovesIt)
{
    // With false the channel is ignored: "44" takes note 60 away from "43" and stores its own
    // bytes, 0x91 and velocity 0x40. Each of the three calls in this test posts one save.
    MIDILearnAssignments::assignToAppCommand(maps, note60Channel1, "43", false);
    MIDILearnAssignments::assignToAppCommand(maps, note60Channel2, "44", false);
    EXPECT_EQ(*maps.globals, (MIDIMessageMap{{"44", QByteArray("\x91\x3C\x40\x00", 4)}}));

    // Told apart by channel, both stay.
    MIDILearnAssignments::assignToAppCommand(maps, note60Channel1, "43", true);
    EXPECT_EQ(maps.globals->size(), 2u);
    EXPECT_EQ(saves, 3);
}

TEST_F(MIDILearnAssignmentsTest, CueButtonsTakeTheMessageFromEachOther)
{
    // Cue 2 takes note 60 from cue 0 although the channels differ, while the controller learned
    // for cue 1 is left alone.
    MIDILearnAssignments::assignToMixerCue(maps, note60Channel1, 0, false);
    MIDILearnAssignments::assignToMixerCue(maps, QByteArray("\xB0\x07\x7F", 3), 1, false);
    MIDILearnAssignments::assignToMixerCue(maps, note60Channel2, 2, false);
    EXPECT_EQ(*maps.cueButtons,
        (MIDIMessageMap{{"1", QByteArray("\xB0\x07\x7F\x00", 4)}, {"2", QByteArray("\x91\x3C\x40\x00", 4)}}));
}

TEST_F(MIDILearnAssignmentsTest, StackControlsTakeTheMessageFromEveryStackButPlayFadersShareIt)
{
    MIDILearnAssignments::assignToStackControl(maps, note60Channel1, 0, MIDIControlKey::kPlayFader, false);
    MIDILearnAssignments::assignToStackControl(maps, note60Channel1, 1, MIDIControlKey::kPlayFader, false);
    EXPECT_EQ((*maps.playFaders)["0"][MIDIControlKey::kPlayFader], note60Record);
    EXPECT_EQ((*maps.playFaders)["1"][MIDIControlKey::kPlayFader], note60Record);

    // Only a play fader may share a message. Activating stack 2 with it strips the note from both
    // faders, in stacks other than its own.
    MIDILearnAssignments::assignToStackControl(maps, note60Channel1, 2, MIDIControlKey::kActivate, false);
    EXPECT_TRUE((*maps.playFaders)["0"].empty());
    EXPECT_TRUE((*maps.playFaders)["1"].empty());
    EXPECT_EQ((*maps.playFaders)["2"], (MIDIMessageMap{{MIDIControlKey::kActivate, note60Record}}));
}

TEST_F(MIDILearnAssignmentsTest, TrackControlsKeepEveryEarlierAssignment)
{
    // There is no channel argument here because nothing is taken away: one note ends up on two
    // controls of track 0 and on a color of track 3.
    MIDILearnAssignments::assignToTrackControl(maps, note60Channel1, 0, MIDIControlKey::kValue);
    MIDILearnAssignments::assignToTrackControl(maps, note60Channel1, 3, MIDIControlKey::color(true, 2));
    MIDILearnAssignments::assignToTrackControl(maps, note60Channel1, 0, MIDIControlKey::kSolo);
    EXPECT_EQ((*maps.faders)["0"], (MIDIMessageMap{{"Solo", note60Record}, {"Value", note60Record}}));
    EXPECT_EQ((*maps.faders)["3"], (MIDIMessageMap{{"1Color2", note60Record}}));
    // Learning never reaches into another map.
    MIDILearnAssignments::assignToAppCommand(maps, note60Channel1, "41", false);
    EXPECT_EQ(maps.faders->size(), 2u);
}

TEST_F(MIDILearnAssignmentsTest, ControlKeysByIndex)
{
    // Each lookup is tried at a valid index and just outside its range, where it gives no key. In
    // color keys the flag becomes a leading 1 or 0.
    EXPECT_EQ(MIDILearnAssignments::axisKey(1), "YValue");
    EXPECT_FALSE(MIDILearnAssignments::axisKey(2));
    EXPECT_EQ(MIDILearnAssignments::buttonKey(0), "Blackout");
    EXPECT_FALSE(MIDILearnAssignments::buttonKey(-1));
    EXPECT_EQ(MIDILearnAssignments::stackControlKey(3), "HoldTime");
    EXPECT_FALSE(MIDILearnAssignments::stackControlKey(4));
    EXPECT_EQ(MIDIControlKey::color(false, 4), "0Color4");
}

} // namespace
