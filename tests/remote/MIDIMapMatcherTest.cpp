/*
 * Fills a set of maps with learned records and checks which cue, stack action, global command or
 * track controls a MIDIMapMatcher finds for an incoming message. Most tests run a table of
 * messages against one matcher, where an empty optional means that nothing answers. The matcher's
 * second argument makes the channel count, and only one check here turns it on. The last test
 * covers the scaling of positions to indexes, powers and titles by itself.
 */
#include "remote/MIDIMapMatcher.h"

#include "MIDIBytes.h"
#include "engine/OutputEngine.h"
#include "remote/MIDIValueScaling.h"

#include <gtest/gtest.h>

namespace {

using StackAction = MIDIMapMatcher::StackAction;
using GlobalCommand = MIDIMapMatcher::GlobalCommand;
using TrackControl = MIDIMapMatcher::TrackControl;

MIDIMessage message(std::initializer_list<int> values)
{
    return MIDIMessage(bytes(values));
}

// The third byte is the value at the time of learning. It does not limit later matches: a record
// learned at velocity 1 answers a note at velocity 100.
const QByteArray kNote60 = bytes({0x90, 60, 100, 0});
const QByteArray kController7 = bytes({0xB0, 7, 127, 0});

TEST(MIDIMapMatcherTest, CueButtonsAnswerTriggersOnAnyChannel)
{
    MIDIMaps maps;
    (*maps.cueButtons)["1"] = kNote60;
    (*maps.cueButtons)["9"] = kController7; // past the cues there are
    const MIDIMapMatcher matcher(maps, false);
    struct Case {
        MIDIMessage message;
        std::optional<int> cue;
    };
    // The learned note answers on channel 2, but not at velocity 0, which in MIDI means a release,
    // nor as a real note-off. A controller numbered 60 is a different message from note 60.
    const Case cases[] = {
        {message({0x91, 60, 100}), 1},
        {message({0x90, 60, 0}), std::nullopt},
        {message({0x80, 60, 64}), std::nullopt},
        {message({0xB0, 60, 127}), std::nullopt},
        {message({0xB0, 7, 127}), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matcher.cueButton(c.message, 3), c.cue) << c.message.bytes().toHex().data();
    // The message that matched in the first case fails once channels count, since it was learned
    // on channel 1 and arrives on channel 2.
    EXPECT_FALSE(MIDIMapMatcher(maps, true).cueButton(message({0x91, 60, 100}), 3));
}

TEST(MIDIMapMatcherTest, StacksActivateOnTriggersAndPlayFadersFollowEveryValue)
{
    MIDIMaps maps;
    (*maps.playFaders)["0"]
        = {{MIDIControlKey::kActivate, bytes({0x90, 62, 1, 0})}, {MIDIControlKey::kPlayFader, kController7}};
    (*maps.playFaders)["1"]
        = {{MIDIControlKey::kActivate, bytes({0x90, 61, 1, 0})}, {MIDIControlKey::kPlayFader, kNote60}};
    const MIDIMapMatcher matcher(maps, false);
    MIDIMapMatcher::StackState state{
        .stackCount = 2, .selectedStackIndex = 1, .selectedCueIndex = 2, .selectedStackCueCount = 5};
    struct Case {
        MIDIMessage message;
        bool flipped;
        std::optional<StackAction> action;
    };
    // A fader value is spread over the five cues as indexes 0 to 4. Velocity 100 is about 0.79 of
    // the range, 0.79 times 4 is 3.15, so cue 3; 64 gives about 2.02, which is the selected cue 2
    // and so no action. Velocity 0 is no trigger but is still a fader position: cue 0, or cue 4
    // when flipped.
    const Case cases[] = {
        {message({0x93, 62, 100}), false, StackAction{StackAction::Kind::Activate, 0}},
        {message({0x90, 62, 0}), false, std::nullopt}, // no trigger
        {message({0x90, 60, 0}), false, StackAction{StackAction::Kind::PlayFader, 0}},
        {message({0x90, 60, 0}), true, StackAction{StackAction::Kind::PlayFader, 4}},
        {message({0x90, 60, 100}), false, StackAction{StackAction::Kind::PlayFader, 3}},
        {message({0x90, 60, 64}), false, std::nullopt}, // the cue already selected
        {message({0x90, 61, 100}), false, std::nullopt}, // activating the selected stack
        {message({0xB0, 7, 0}), false, std::nullopt}, // another stack's fader
    };
    for (const Case& c : cases) {
        state.playFadersFlipped = c.flipped;
        EXPECT_EQ(matcher.stackAction(c.message, state), c.action) << c.message.bytes().toHex().data();
    }
    // One cue leaves nothing to move between, so the fader gives no action even though the
    // selected index is still 2.
    state.selectedStackCueCount = 1;
    EXPECT_FALSE(matcher.stackAction(message({0x90, 60, 0}), state));
}

TEST(MIDIMapMatcherTest, GlobalCommandsTriggerOrTakeValues)
{
    MIDIMaps maps;
    (*maps.globals)["43"] = kController7;
    (*maps.globals)["60"] = bytes({0xB0, 8, 0, 0});
    (*maps.globals)["41"] = kNote60;
    const MIDIMapMatcher matcher(maps, false);
    struct Case {
        MIDIMessage message;
        std::optional<GlobalCommand> command;
    };
    // Controllers answer even at value 0 and come back with true, while the note at velocity 0
    // comes back with false. A note-off for the same note does not match its note-on record.
    const Case cases[] = {
        {message({0xB0, 7, 0}), GlobalCommand{43, true}},
        {message({0xB0, 8, 0}), GlobalCommand{60, true}},
        {message({0x90, 60, 0}), GlobalCommand{41, false}},
        {message({0x80, 60, 0}), std::nullopt},
        {message({0xB0, 9, 1}), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matcher.globalCommand(c.message), c.command) << c.message.bytes().toHex().data();
}

TEST(MIDIMapMatcherTest, TrackControlsMoveEveryTrackThatLearnedTheMessage)
{
    MIDIMaps maps;
    (*maps.faders)["0"] = {{"Value", kController7}, {"Blackout", kController7}};
    (*maps.faders)["1"] = {{"XValue", kController7}, {"YValue", kController7}, {"Value", kController7}};
    (*maps.faders)["2"] = {{"0Color1", kController7}, {"1Color3", kController7}, {"0Color4", kController7}};
    (*maps.faders)["7"] = {{"Value", kController7}};
    // The fixture type limits which learned controls count: track 1 drops its "Value" and track 2
    // its "0Color4". Track 7 is past the track count of 3, and as at() throws for a missing key,
    // asking for its type would fail the test.
    const std::map<int, int> fixtureTypes{{0, 1}, {1, 4}, {2, 2}};
    const MIDIMapMatcher matcher(maps, false);
    const auto fixtureTypeOf = [&](int track) { return fixtureTypes.at(track); };

    EXPECT_EQ(matcher.trackControls(message({0xB0, 7, 127}), 3, fixtureTypeOf),
        (std::vector<TrackControl>{
            {0, "Value"}, {0, "Blackout"}, {1, "XValue"}, {1, "YValue"}, {2, "0Color1"}, {2, "1Color3"}}));
    // A button ignores value 0.
    EXPECT_EQ(
        matcher.trackControls(message({0xB0, 7, 0}), 1, fixtureTypeOf), (std::vector<TrackControl>{{0, "Value"}}));
}

TEST(MIDIValueScalingTest, IndexesPowersAndTitles)
{
    // The position is multiplied by the last index, not by the count: 0.5 times 3 is 1.5. With a
    // count of 0 there is no index to give.
    EXPECT_EQ(MIDIValueScaling::indexAt(0.5f, 4), 2); // 1.5 rounds to even
    EXPECT_EQ(MIDIValueScaling::indexAt(1.0f, 4), 3);
    EXPECT_FALSE(MIDIValueScaling::indexAt(0.5f, 0));
    EXPECT_EQ(MIDIValueScaling::playFaderCue(0.0f, 5, true), 4);
    // The results fit the distance between the first two arguments, scaled by one minus the third:
    // 0.6 times 1, 0.6 times 0, and 0.8 times 0.5. The last case shows that the second argument
    // may be the larger one.
    EXPECT_FLOAT_EQ(MIDIValueScaling::trackPower(0.8f, 0.2f, 0.0f), 0.6f);
    EXPECT_FLOAT_EQ(MIDIValueScaling::trackPower(0.8f, 0.2f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(MIDIValueScaling::trackPower(0.2f, 1.0f, 0.5f), 0.4f);
    EXPECT_EQ(OutputEngine::masterLevelTitle(MIDIMessage(bytes({0xB0, 7, 127})).position()), "100%");
    EXPECT_EQ(OutputEngine::masterLevelTitle(0.0f), "0%");
}

} // namespace
