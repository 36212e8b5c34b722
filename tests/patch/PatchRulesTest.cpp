/*
 * Checks the patch rules without any view: which channel type a row stands for, how typing a
 * channel moves the track's range, which number texts are taken, where a new track is patched, and
 * what a change of fixture type or range posts. Most tests run a table of cases against a fresh
 * track, so one case can't affect the next. Channel numbers count from 1 while the channel list
 * counts from 0. The tests on type options also collect notifications in a fixture and compare
 * their names or number after the calls.
 */
#include "patch/ChannelTypeRows.h"
#include "patch/NewTrackPatch.h"
#include "patch/PatchNumberEntry.h"
#include "patch/TrackTypeOptions.h"
#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
using T = KVDMXChannel;
using Track = QTXOstrellaOutTrack;
using Kind = NewTrackPatch::Kind;

// Sets the stored ends of the range and types no channel, so a range made here can disagree with
// the channels actually typed. The widening cases below depend on that.
TrackPtr trackWithRange(int fixtureType, int start, int end)
{
    auto track = std::make_shared<Track>();
    track->setFixtureType(fixtureType);
    track->setChannelStart(start);
    track->setChannelEnd(end);
    return track;
}

// Number 1 is list index 0. There is no bounds check, so the number must lie within the track's
// list, and the reference is good only while the track keeps that list.
KVDMXChannel& channel(const TrackPtr& track, int number)
{
    return *(*track->channels())[size_t(number - 1)];
}

// The same row can mean different types: row 1 is Y for fixture type 4 but XFine for type 5, where
// the fine channels sit between the coarse ones. A row or fixture type without an entry gives
// nullopt rather than a default.
TEST(ChannelTypeRowsTest, RowOrderFollowsTheFixtureType)
{
    EXPECT_EQ(ChannelTypeRows::typeForRow(7, 3), T::Red);
    EXPECT_EQ(ChannelTypeRows::typeForRow(1, 2), T::ConstantValue);
    EXPECT_EQ(ChannelTypeRows::typeForRow(4, 1), T::Y);
    EXPECT_EQ(ChannelTypeRows::typeForRow(4, 2), T::XFine);
    EXPECT_EQ(ChannelTypeRows::typeForRow(5, 1), T::XFine);
    EXPECT_EQ(ChannelTypeRows::typeForRow(5, 2), T::Y);
    EXPECT_EQ(ChannelTypeRows::constantRow(5), 4);
    EXPECT_EQ(ChannelTypeRows::rowForType(4, T::X), 0);
    EXPECT_EQ(ChannelTypeRows::typeForRow(3, 0), std::nullopt);
    EXPECT_EQ(ChannelTypeRows::typeForRow(1, 15), std::nullopt);
    EXPECT_STREQ(ChannelTypeRows::row(T::XFine).label, "X Fine Value");
}

// Typing and untyping treat the range differently. Typing starts from the stored ends and moves at
// most one of them, while untyping ignores the stored ends and counts the typed channels again.
TEST(ChannelTypeRowsTest, TypingAChannelWidensOneEndAndUntypingRecounts)
{
    const struct {
        const char* name;
        std::pair<int, int> before;
        int channel;
        std::pair<int, int> after;
    } cases[] = {
        {"after a clear", {1, 1}, 5, {1, 5}},
        {"below the range", {4, 8}, 3, {3, 8}},
        {"inside the range", {4, 8}, 6, {4, 8}},
        {"both ends 0", {0, 0}, 5, {0, 5}},
    };
    // With 4 to 8 stored, typing channel 3 gives 3 to 8, and typing 6 changes nothing although 6
    // is then the one channel typed here. With 0 to 0, channel 5 moves the end alone, because 5
    // isn't below 0.
    for (const auto& c : cases) {
        const auto track = trackWithRange(1, c.before.first, c.before.second);
        ChannelTypeRows::setChannelType(*track, channel(track, c.channel), 0, 0);
        EXPECT_EQ(channel(track, c.channel).type(), T::Power) << c.name;
        EXPECT_EQ(std::pair(*track->channelStart(), *track->channelEnd()), c.after) << c.name;
    }

    const auto track = trackWithRange(1, 1, 1);
    for (int number : {2, 6})
        ChannelTypeRows::setChannelType(*track, channel(track, number), 0, 0);
    // Typing 2 and 6 has widened the range to 1 to 6. Row 14 untypes channel 6, and the recount
    // finds channel 2 alone, so the start moves from 1 to 2 as well. Once channel 2 is untyped
    // too, nothing is left and both ends become 0.
    ChannelTypeRows::setChannelType(*track, channel(track, 6), 14, 0);
    EXPECT_EQ(std::pair(*track->channelStart(), *track->channelEnd()), std::pair(2, 2));
    ChannelTypeRows::setChannelType(*track, channel(track, 2), 14, 0);
    EXPECT_EQ(std::pair(*track->channelStart(), *track->channelEnd()), std::pair(0, 0));
}

TEST(ChannelTypeRowsTest, OnlyTheConstantRowAndTheValueFieldSetTheValue)
{
    const auto track = trackWithRange(1, 1, 1);
    channel(track, 3).setValue(40);
    // The last argument is the constant to store. Row 3 is no constant row for fixture type 1, so
    // the 99 is ignored and the channel keeps 40; row 2 is, and takes it.
    ChannelTypeRows::setChannelType(*track, channel(track, 3), 3, 99);
    EXPECT_EQ(channel(track, 3).value(), 40);
    ChannelTypeRows::setChannelType(*track, channel(track, 3), 2, 99);
    EXPECT_EQ(channel(track, 3).type(), T::ConstantValue);
    EXPECT_EQ(channel(track, 3).value(), 99);

    // Entering a value is enough to turn channel 9 into a constant, without choosing a row first.
    ChannelTypeRows::setConstantValue(*track, channel(track, 9), 12);
    EXPECT_EQ(channel(track, 9).type(), T::ConstantValue);
    EXPECT_EQ(channel(track, 9).value(), 12);
    EXPECT_EQ(*track->channelEnd(), 9) << "a typed constant widens the range";
}

// A check has two separate results: the value to commit, if there is one, and a text to put back
// in the field. A text that needs correcting yields no value in the same check, so "5120" becomes
// "512" without committing 512.
TEST(PatchNumberEntryTest, FieldsTakeOneToThreeDigitsWithinTheirLimits)
{
    using E = PatchNumberEntry;
    const struct {
        QString text;
        E::Limits limits;
        std::optional<int> value;
        std::optional<QString> corrected;
    } cases[] = {
        {"12a", E::kDMXValue, 12, {}},
        {"255", E::kDMXValue, 255, {}},
        {"0", E::kDMXValue, 0, {}},
        {"300", E::kDMXValue, {}, {}},
        {"-1", E::kDMXValue, {}, {}},
        {"", E::kDMXValue, {}, {}},
        {"1234", E::kDMXValue, {}, QStringLiteral("123")},
        {"512", E::kChannel, 512, {}},
        {"0", E::kChannel, {}, {}},
        {"513", E::kChannel, {}, {}},
        {"", E::kChannel, {}, QStringLiteral("0")},
        {"5120", E::kChannel, {}, QStringLiteral("512")},
    };
    // The limits decide more than the range: 0 is a valid DMX value but no channel, and an empty
    // text is left alone for a value but replaced by "0" for a channel. "12a" still yields 12,
    // while 300 is refused without a correction because its length is fine.
    for (const auto& c : cases) {
        const auto check = E::check(c.text, c.limits);
        EXPECT_EQ(check.value, c.value) << c.text.toStdString();
        EXPECT_EQ(check.correctedText, c.corrected) << c.text.toStdString();
    }
    // The first argument acts as the length already in the field. At 3 another digit is refused
    // but an empty string, which is a deletion, passes. Two digits at once are refused even at
    // length 0.
    EXPECT_TRUE(E::allowsChange(2, QStringLiteral("7")));
    EXPECT_TRUE(E::allowsChange(3, QString()));
    EXPECT_FALSE(E::allowsChange(3, QStringLiteral("7")));
    EXPECT_FALSE(E::allowsChange(0, QStringLiteral("12")));
    EXPECT_FALSE(E::allowsChange(0, QStringLiteral("a")));
}

// Patching starts at the highest used channel plus 1 and drops what doesn't fit: CMY after 510
// types 511 and 512 and loses its yellow. After 512 nothing can be typed and the range reads 1 to
// 1.
TEST(NewTrackPatchTest, AutoPatchStartsAfterTheHighestChannelAndStopsAt512)
{
    const struct {
        Kind kind;
        int highest;
        std::vector<int> typedFromStart;
        std::pair<int, int> range;
    } cases[] = {
        {Kind::RGB, 0, {T::Red, T::Green, T::Blue}, {1, 3}},
        {Kind::XYFine, 105, {T::X, T::XFine, T::Y, T::YFine}, {106, 109}},
        {Kind::CMY, 510, {T::Cyan, T::Magenta}, {511, 512}},
        {Kind::CustomLayout, 24, {T::Power}, {25, 25}},
        {Kind::XY, 512, {}, {1, 1}},
    };
    for (const auto& c : cases) {
        auto track = std::make_shared<Track>();
        NewTrackPatch::autoPatch(*track, c.kind, c.highest);
        std::vector<int> typed;
        // Collecting over the whole list in channel order proves the order of the types and also
        // that no channel elsewhere was typed.
        for (const auto& record : *track->channels())
            if (record->type().value_or(0) != T::None)
                typed.push_back(*record->type());
        EXPECT_EQ(typed, c.typedFromStart) << c.highest;
        EXPECT_EQ(std::pair(*track->channelStart(), *track->channelEnd()), c.range) << c.highest;
        // Without typed channels there is no first type to read, and highest + 1 would be 513,
        // outside the list.
        if (!typed.empty()) {
            EXPECT_EQ(channel(track, c.highest + 1).type(), c.typedFromStart.front());
        }
    }
}

TEST(NewTrackPatchTest, TheHighestChannelCountsTracksInsideGroupsButNotTheNewTrack)
{
    const auto grouped = trackWithRange(1, 20, 24);
    auto group = std::make_shared<QTXOstrellaTrackGroup>();
    group->tracks()->push_back(grouped);
    TrackItemList items{trackWithRange(1, 1, 10), group};
    // The top-level track ends at 10 and the grouped one at 24, so a start at 25 proves that the
    // search goes into groups.
    const auto made = NewTrackPatch::makeTrack(Kind::CMY, 6, true, items);
    EXPECT_EQ(made->name(), QStringLiteral("Track 6"));
    EXPECT_EQ(made->fixtureType(), Track::ColorChanger);
    EXPECT_EQ(made->colorModeType(), 1);
    EXPECT_EQ(made->channelStart(), 25);
    // Once the new track is in the group, its own channels from 25 up would count as used. Passing
    // it as the second argument leaves it out, and the answer stays 24.
    group->tracks()->push_back(made);
    EXPECT_EQ(NewTrackPatch::highestChannelInUse(items, made), 24);

    // With patching switched off the fixture type is still set, but the range stays at 1 to 1
    // however many channels the other tracks use.
    const auto unpatched = NewTrackPatch::makeTrack(Kind::XYFine, 1, false, items);
    EXPECT_EQ(unpatched->fixtureType(), Track::XY16Bit);
    EXPECT_EQ(std::pair(*unpatched->channelStart(), *unpatched->channelEnd()), std::pair(1, 1));
}

// Records the names of eight notifications in the order they arrive, so tests can compare whole
// sequences. The observer's callback writes to this object and is registered under its address,
// which is why TearDown must remove it before the fixture goes away.
class TrackTypeOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (QLatin1String name :
            {NotificationName::AddTrackLevelforXY.name, NotificationName::RemoveTrackLevelforXY.name,
                NotificationName::AddTrackColorData.name, NotificationName::RemoveTrackColorData.name,
                NotificationName::OutputDataDidChange.name, NotificationName::MarkCueDataDirty.name,
                NotificationName::FaderRangeRemappingTookPlace.name, NotificationName::TrackDetailsViewNeedReresh.name})
            NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this](const Notification& n) { posted_.push_back(n.name); }, this);
    }
    void TearDown() override { NotificationCenter::defaultCenter().removeObserver(this); }
    // Hands over the recorded names and leaves the list empty, so the next case sees just its own
    // posts.
    std::vector<QString> takePosted() { return std::exchange(posted_, {}); }

    std::vector<QString> posted_;
};

// Rows 0, 1 and 2 choose fixture types 1, 2 and 4. Extra posts come first and depend on the kind
// left and the kind entered; the three closing ones follow even when the type is chosen again
// unchanged.
TEST_F(TrackTypeOptionsTest, ATypeChangePostsTheCueNotificationsThenTheClosingOnes)
{
    const std::vector<QString> closing{"OutputDataDidChange", "MarkCueDataDirty", "TrackDetailsViewNeedReresh"};
    const auto with = [&](std::vector<QString> first) {
        first.insert(first.end(), closing.begin(), closing.end());
        return first;
    };
    const struct {
        int oldType;
        int row;
        int newType;
        std::vector<QString> posted;
    } cases[] = {
        {2, 2, 4, with({"AddTrackLevelforXY", "RemoveTrackColorData"})},
        {5, 1, 2, with({"RemoveTrackLevelforXY", "AddTrackColorData"})},
        {5, 2, 4, with({})},
        {2, 0, 1, with({"RemoveTrackColorData"})},
        {1, 0, 1, with({})},
    };
    // Going from 5 to 4 stays within XY, so neither an add nor a remove is posted. When both XY
    // and colour are involved, the XY post comes before the colour one.
    for (const auto& c : cases) {
        auto track = trackWithRange(c.oldType, 1, 1);
        channel(track, 1).setType(T::X);
        TrackTypeOptions::chooseType(track, c.row);
        EXPECT_EQ(track->fixtureType(), c.newType);
        EXPECT_EQ(takePosted(), c.posted) << c.oldType << " row " << c.row;
        EXPECT_EQ(channel(track, 1).type(), T::X) << "channels keep their types";
    }

    auto xy = trackWithRange(4, 1, 1);
    TrackTypeOptions::toggleFineControl(xy, true);
    EXPECT_EQ(xy->fixtureType(), 5);
    TrackTypeOptions::toggleFineControl(xy, false);
    EXPECT_EQ(xy->fixtureType(), 4);
    // Both toggles stay within XY, so six posts match the three closing ones for each toggle.
    EXPECT_EQ(takePosted().size(), 6u);
}

// The two ends may be given in either order, and the level is brought between the smaller and the
// larger: with 200 and 10, a level of 5 rises to 10. Equal ends leave the level as it was, so 30
// stays 30 with 100 and 100.
TEST_F(TrackTypeOptionsTest, ARangeCommitChecksBothFieldsAndBringsTheLevelIn)
{
    const struct {
        QString lo;
        QString hi;
        float level;
        float expected;
    } cases[] = {{"10", "200", 250, 200}, {"200", "10", 5, 10}, {"100", "100", 30, 30}};
    for (const auto& c : cases) {
        auto track = trackWithRange(1, 1, 1);
        track->setPower(c.level);
        EXPECT_TRUE(TrackTypeOptions::commitRange(track, c.lo, c.hi, true).accepted);
        EXPECT_EQ(track->power(), c.expected);
    }
    // The loop doesn't empty the list, so the twelve posts are those of all three commits.
    EXPECT_EQ(takePosted().size(), 12u);

    auto track = trackWithRange(1, 1, 1);
    track->setRangeHi(255.0f);
    EXPECT_FALSE(TrackTypeOptions::commitRange(track, "10", "256", false).accepted);
    // With false as the last argument the correction concerns the high text. It just cuts the text
    // to three digits, so "2560" comes back as "256", which the check above refuses.
    EXPECT_EQ(TrackTypeOptions::commitRange(track, "10", "2560", false).correctedText, QStringLiteral("256"));
    EXPECT_FALSE(TrackTypeOptions::commitRange(track, "", "20", false).accepted) << "the other field is checked too";
    EXPECT_EQ(track->rangeHi(), 255.0f);
    EXPECT_TRUE(takePosted().empty());
}

// Fixture type 4 takes texts from 0 to 255 and type 5 from 0 to 65535, so the cut for overlong
// texts comes at three digits or at five. One bad text refuses the whole commit, and a refused
// commit posts nothing.
TEST_F(TrackTypeOptionsTest, AnXYRangeCommitUsesTheFullScaleOfTheFixtureType)
{
    using Field = TrackTypeOptions::XYRangeField;
    const struct {
        int type;
        TrackTypeOptions::XYRangeTexts texts;
        Field edited;
        bool accepted;
        std::optional<QString> corrected;
    } cases[] = {
        {4, {"51", "204", "0", "255"}, Field::XHi, true, std::nullopt},
        {4, {"51", "256", "0", "255"}, Field::XHi, false, std::nullopt},
        {4, {"51", "2040", "0", "255"}, Field::XHi, false, "204"},
        {4, {"", "204", "0", "255"}, Field::XLo, false, std::nullopt},
        {5, {"0", "65535", "13107", "65535"}, Field::YLo, true, std::nullopt},
        {5, {"0", "655350", "0", "65535"}, Field::XHi, false, "65535"},
        {5, {"0", "65536", "0", "65535"}, Field::XHi, false, std::nullopt},
    };
    for (const auto& c : cases) {
        auto track = trackWithRange(c.type, 1, 1);
        track->setXroughPower(90.0f);
        track->setYroughPower(10.0f);
        const auto commit = TrackTypeOptions::commitXYRange(track, c.texts, c.edited);
        // The edited field's enumerator is also its index in the four texts, which run low X, high
        // X, low Y, high Y.
        EXPECT_EQ(commit.accepted, c.accepted) << c.type << " " << c.texts[size_t(c.edited)].toStdString();
        EXPECT_EQ(commit.correctedText, c.corrected);
        EXPECT_EQ(takePosted().size(), c.accepted ? 4u : 0u);
    }

    auto coarse = trackWithRange(4, 1, 1);
    coarse->setXroughPower(90.0f);
    coarse->setYroughPower(10.0f);
    // Ranges are stored as percentages of the full scale: 51 of 255 is 20 and 204 of 255 is 80.
    // The X position of 90 is therefore pulled down to 80 and the Y position of 10 up to 20.
    ASSERT_TRUE(TrackTypeOptions::commitXYRange(coarse, {"51", "204", "51", "255"}, Field::XLo).accepted);
    EXPECT_FLOAT_EQ(*coarse->xRangeLo(), 20.0f);
    EXPECT_FLOAT_EQ(*coarse->xRangeHi(), 80.0f);
    EXPECT_FLOAT_EQ(*coarse->xroughPower(), 80.0f) << "above the high end";
    EXPECT_FLOAT_EQ(*coarse->yroughPower(), 20.0f) << "below the low end";
    EXPECT_EQ(TrackTypeOptions::xyRangeTexts(*coarse), (TrackTypeOptions::XYRangeTexts{"51", "204", "51", "255"}));
    // The stored percentage survives the change of type and is shown on the new scale: 80 percent
    // of 65535 is 52428.
    coarse->setFixtureType(5);
    EXPECT_EQ(TrackTypeOptions::xyRangeTexts(*coarse)[1], QStringLiteral("52428"))
        << "fine X/Y shows the 16-bit values that go out";
}
} // namespace
