/*
 * Checks how track, channel and track group records behave when they are new, copied, archived and
 * read back. The archive tests build a record, write it with KeyedArchiver, in some cases strip
 * chosen keys from the bytes, and decode the rest through the class list of ShowDataClasses. That
 * keeps apart two sets of defaults: those of a new record and those filled in when a key is
 * missing. The copy tests edit one holder and look at what the other sees, because copies share
 * some objects and not others.
 */
#include "ArchiveEditing.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "show/ShowDataClasses.h"

#include <gtest/gtest.h>

using namespace ArchiveEditing;

namespace {
const QString kTrack = QStringLiteral("QTXOstrellaOutTrack");

// Stands in for an archive that lacks the given keys: the track is archived whole and the keys are
// taken out afterwards, so the writer needs no special mode.
QByteArray trackArchive(const std::shared_ptr<QTXOstrellaOutTrack>& track, const QStringList& missingKeys)
{
    return withoutKeys(KeyedArchiver::archivedData(track), kTrack, missingKeys);
}

std::shared_ptr<QTXOstrellaOutTrack> decodeTrack(const QByteArray& archive)
{
    return KeyedUnarchiver::unarchiveObject<QTXOstrellaOutTrack>(archive, ShowDataClasses::all());
}
} // namespace

// Start and end are both 1 here although no channel is typed. They are a new track's own values
// and not derived from its layout, which would give 0 and 1.
TEST(TrackRecords, NewTrackHasAnUntypedUniverseAndCentredDefaults)
{
    const QTXOstrellaOutTrack track;
    const auto channels = track.channels();
    // A track can have no channel list at all, as one decoded without its "channels" key shows, so
    // this must stop the test before the list is dereferenced.
    ASSERT_TRUE(channels);
    ASSERT_EQ(channels->size(), 512u);
    for (size_t i = 0; i < channels->size(); ++i) {
        // Positions count from 0 and channel numbers from 1: entry 0 is channel 1, entry 511 is
        // channel 512.
        EXPECT_EQ((*channels)[i]->channel(), int(i + 1));
        EXPECT_EQ((*channels)[i]->type(), 0);
        EXPECT_EQ((*channels)[i]->value(), 0);
        EXPECT_EQ((*channels)[i]->name(), QString());
    }
    EXPECT_EQ(track.channelStart(), 1);
    EXPECT_EQ(track.channelEnd(), 1);
    EXPECT_EQ(track.power(), 0.0f);
    EXPECT_EQ(track.xroughPower(), 50.0f);
    EXPECT_EQ(track.yroughPower(), 50.0f);
    EXPECT_EQ(track.name(), QStringLiteral("Item"));
    EXPECT_EQ(track.fixtureType(), 1);
    EXPECT_EQ(track.fixtureName(), QStringLiteral("Custom..."));
    EXPECT_EQ(track.startColor(), Color::black());
    EXPECT_EQ(track.endColor(), Color::white());
    EXPECT_EQ(track.rangeHi(), 255.0f);
    EXPECT_EQ(track.xRangeHi(), 100.0f);
}

// The values set here differ from a new track's, so a field lost on the way would come back as its
// default and fail.
TEST(TrackRecords, TrackRoundTripsEveryField)
{
    auto track = std::make_shared<QTXOstrellaOutTrack>();
    track->setPower(127.5f);
    track->setStartChannel(33);
    track->setFixtureType(QTXOstrellaOutTrack::XY16Bit);
    track->setName(QStringLiteral("Spot L"));
    track->setFixtureName(QStringLiteral("Mover"));
    (*track->channels())[40]->setType(KVDMXChannel::X);
    (*track->channels())[40]->setName(QStringLiteral("pan"));
    track->setStartColor(Color{0.1f, 0.2f, 0.3f, 0.4f});
    track->setEndColor(Color{0.9f, 0.8f, 0.7f, 0.6f});
    track->setXroughPower(12.25f);
    track->setYroughPower(87.75f);
    track->setRangeLo(10.0f);
    track->setRangeHi(200.0f);
    track->setXRangeLo(5.0f);
    track->setXRangeHi(95.0f);
    track->setYRangeLo(1.0f);
    track->setYRangeHi(99.0f);
    // One flag of the inverse pair and one of the lock pair is set, so x and y keys mixed up in
    // the archive would show in the two flags expected to be false.
    track->setXInverseEnabled(true);
    track->setYAxisLocked(true);
    track->setXyFineControlEnabled(true);
    track->setIsSolo(true);
    track->setIsBlackout(true);
    track->setXyControlType(2);
    track->setColorModeType(1);
    track->setChannelStart(41);
    // Only entry 40, channel 41, is typed, so derived bounds would be 41 and 41. An end of 42
    // shows that stored bounds win over the layout.
    track->setChannelEnd(42);

    const auto back = decodeTrack(KeyedArchiver::archivedData(track));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->power(), 127.5f);
    EXPECT_EQ(back->startChannel(), 33);
    // Written as a number to pin XY16Bit to 5: renumbering the enumerator would survive the round
    // trip but change the meaning of saved shows.
    EXPECT_EQ(back->fixtureType(), 5);
    EXPECT_EQ(back->name(), QStringLiteral("Spot L"));
    EXPECT_EQ(back->fixtureName(), QStringLiteral("Mover"));
    ASSERT_EQ(back->channels()->size(), 512u);
    EXPECT_EQ((*back->channels())[40]->type(), KVDMXChannel::X);
    EXPECT_EQ((*back->channels())[40]->name(), QStringLiteral("pan"));
    EXPECT_EQ((*back->channels())[511]->channel(), 512);
    EXPECT_EQ(back->startColor(), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(back->endColor(), (Color{0.9f, 0.8f, 0.7f, 0.6f}));
    EXPECT_EQ(back->xroughPower(), 12.25f);
    EXPECT_EQ(back->yroughPower(), 87.75f);
    EXPECT_EQ(back->rangeLo(), 10.0f);
    EXPECT_EQ(back->rangeHi(), 200.0f);
    EXPECT_EQ(back->xRangeLo(), 5.0f);
    EXPECT_EQ(back->xRangeHi(), 95.0f);
    EXPECT_EQ(back->yRangeLo(), 1.0f);
    EXPECT_EQ(back->yRangeHi(), 99.0f);
    EXPECT_TRUE(back->xInverseEnabled());
    EXPECT_FALSE(back->yInverseEnabled());
    EXPECT_FALSE(back->xAxisLocked());
    EXPECT_TRUE(back->yAxisLocked());
    EXPECT_TRUE(back->xyFineControlEnabled());
    EXPECT_TRUE(back->isSolo());
    EXPECT_TRUE(back->isBlackout());
    EXPECT_EQ(back->xyControlType(), 2);
    EXPECT_EQ(back->colorModeType(), 1);
    EXPECT_EQ(back->channelStart(), 41);
    EXPECT_EQ(back->channelEnd(), 42);
}

// The bounds are the lowest and highest typed channel numbers, whatever lies between them.
TEST(TrackRecords, ChannelBoundsAreDerivedWhenTheArchiveLacksThem)
{
    struct Case {
        std::vector<int> typedPositions;
        int start;
        int end;
    };
    // The typed positions are channel numbers from 1. Channels 3 and 300 give the bounds 3 and 300
    // despite the gap, and no typed channel gives 0 and 1.
    const Case cases[] = {
        {{5, 6, 7, 8}, 5, 8},
        {{}, 0, 1},
        {{1}, 1, 1},
        {{512}, 512, 512},
        {{3, 300}, 3, 300},
    };
    for (const Case& c : cases) {
        auto track = std::make_shared<QTXOstrellaOutTrack>();
        for (int position : c.typedPositions)
            (*track->channels())[size_t(position - 1)]->setType(KVDMXChannel::Power);
        // Both keys have to go: typing a channel through its record is not what sets the stored
        // bounds, and a stored pair would be used as it is.
        const auto back = decodeTrack(trackArchive(track, {"channelEnd", "channelStart"}));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->channelStart(), c.start) << c.typedPositions.size();
        EXPECT_EQ(back->channelEnd(), c.end) << c.typedPositions.size();
    }
    // Without the "channels" key the list stays null and is not replaced by a fresh universe; the
    // bounds are then those of an untyped layout.
    const auto noLayout = decodeTrack(
        trackArchive(std::make_shared<QTXOstrellaOutTrack>(), {"channels", "channelEnd", "channelStart"}));
    EXPECT_FALSE(noLayout->channels());
    EXPECT_EQ(noLayout->channelStart(), 0);
    EXPECT_EQ(noLayout->channelEnd(), 1);
}

// Name, fixture type, start channel and the two colours stay unset when missing, although a new
// track has a name and colours. The other fields removed here fall back to a fixed default.
TEST(TrackRecords, MissingKeysGetTheirOwnDefaultsOrStayUnset)
{
    auto track = std::make_shared<QTXOstrellaOutTrack>();
    track->setPower(100.0f);
    track->setXroughPower(10.0f);
    track->setYroughPower(20.0f);
    track->setXRangeLo(7.0f);
    track->setYRangeLo(8.0f);
    track->setRangeHi(250.0f);
    track->setXyControlType(3);
    track->setIsSolo(true);

    // Each lower bound is defaulted by its own key: x keeps its 7 while y, whose 8 was removed,
    // reads 0.
    const auto onlyYMissing = decodeTrack(trackArchive(track, {"yRangeLo"}));
    EXPECT_EQ(onlyYMissing->xRangeLo(), 7.0f);
    EXPECT_EQ(onlyYMissing->yRangeLo(), 0.0f);

    const auto bare = decodeTrack(trackArchive(track,
        {"power", "name", "fixtureType", "startChannel", "startColor", "endColor", "fixtureName", "xroughPower",
            "yroughPower", "rangeHi", "xRangeLo", "xyControlType", "isSolo"}));
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->name());
    EXPECT_FALSE(bare->fixtureType());
    EXPECT_FALSE(bare->startChannel());
    EXPECT_FALSE(bare->startColor());
    EXPECT_FALSE(bare->endColor());
    EXPECT_EQ(bare->power(), 0.0f);
    EXPECT_EQ(bare->fixtureName(), QStringLiteral("Custom..."));
    EXPECT_EQ(bare->xroughPower(), 50.0f);
    EXPECT_EQ(bare->yroughPower(), 50.0f);
    EXPECT_EQ(bare->rangeHi(), 255.0f);
    EXPECT_EQ(bare->xRangeLo(), 0.0f);
    EXPECT_EQ(bare->xyControlType(), 0);
    EXPECT_FALSE(bare->isSolo());
}

// A channel's missing name reads as an empty string, unlike a track's, which stays unset.
TEST(TrackRecords, ChannelWithoutNameReadsEmptyAndUnsetNumbersStayUnset)
{
    auto track = std::make_shared<QTXOstrellaOutTrack>();
    (*track->channels())[0]->setName(QStringLiteral("dim"));
    const auto back = decodeTrack(
        withoutKeys(KeyedArchiver::archivedData(track), QStringLiteral("KVDMXChannel"), {"name", "value"}));
    const auto& first = (*back->channels())[0];
    EXPECT_EQ(first->name(), QString());
    EXPECT_FALSE(first->value());
    EXPECT_EQ(first->channel(), 1);
}

// Copying is shallow: a copy has its own plain fields but points to the same channel list, and a
// group's copy to the same track list. Editing through a shared list therefore reaches both
// holders.
TEST(TrackRecords, CopiesShareTheirObjectsButNotTheirFields)
{
    auto track = std::make_shared<QTXOstrellaOutTrack>();
    const auto copy = track->copy();
    copy->setPower(200.0f);
    EXPECT_EQ(track->power(), 0.0f);
    EXPECT_EQ(copy->channels(), track->channels());
    (*copy->channels())[9]->setType(KVDMXChannel::Red);
    EXPECT_EQ((*track->channels())[9]->type(), KVDMXChannel::Red);
    // Setting another list replaces only the copy's pointer, which is how a copy gets channels of
    // its own.
    copy->setChannels(KVDMXChannel::universe());
    EXPECT_NE(copy->channels(), track->channels());

    const auto channel = (*track->channels())[0];
    const auto channelCopy = channel->copy();
    channelCopy->setValue(9);
    EXPECT_EQ(channel->value(), 0);

    QTXOstrellaTrackGroup group;
    group.tracks()->push_back(track);
    const auto groupCopy = group.copy();
    EXPECT_EQ(groupCopy->tracks(), group.tracks());
    // Pushed through the copy, yet the original group counts 2 tracks as well.
    groupCopy->tracks()->push_back(copy);
    EXPECT_EQ(group.tracks()->size(), 2u);
    groupCopy->setName(QStringLiteral("Other"));
    EXPECT_EQ(group.name(), QStringLiteral("Group"));
}

// A record kept alone outlives its list, and a copy takes its own name along.
TEST(TrackRecords, ChannelRecordsOutliveTheirList)
{
    auto named = std::make_shared<QTXOstrellaOutTrack>();
    (*named->channels())[3]->setName(QStringLiteral("dim"));
    struct {
        const char* source;
        std::shared_ptr<QTXOstrellaOutTrack> track;
    } cases[] = {
        {"new", std::make_shared<QTXOstrellaOutTrack>()},
        {"read", decodeTrack(KeyedArchiver::archivedData(named))},
    };
    // Bound by reference so that the reset below empties the array's own pointer; with a copy the
    // array would keep the track alive and the test would prove nothing.
    for (auto& [source, track] : cases) {
        SCOPED_TRACE(source);
        const auto kept = (*track->channels())[300];
        track.reset();
        EXPECT_EQ(kept->channel(), 301);
        EXPECT_EQ(kept->type(), KVDMXChannel::None);
    }

    // Copied before the original's name is cleared, so the copy must still say "dim" afterwards.
    const auto copy = (*named->channels())[3]->copy();
    (*named->channels())[3]->setName(QString());
    EXPECT_EQ(copy->name(), QStringLiteral("dim"));
    EXPECT_EQ((*named->channels())[3]->name(), QString());
}

TEST(TrackRecords, GroupRoundTripsAndKeepsTrackIdentity)
{
    auto group = std::make_shared<QTXOstrellaTrackGroup>();
    auto track = std::make_shared<QTXOstrellaOutTrack>();
    // The same track twice: after reading, both entries must again be one object, not two equal
    // ones.
    group->tracks()->assign({track, track});
    group->setName(QStringLiteral("Wash"));
    group->setManufacturerName(QStringLiteral("Maker"));
    group->setModelName(QStringLiteral("Model"));
    const auto back = roundTrip(group, ShowDataClasses::all());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->tracks()->size(), 2u);
    EXPECT_EQ(back->tracks()->at(0), back->tracks()->at(1));
    EXPECT_EQ(back->name(), QStringLiteral("Wash"));
    EXPECT_EQ(back->manufacturerName(), QStringLiteral("Maker"));

    // A missing track list reads as an empty list, not null, and the maker and model names as
    // empty strings; only the group name stays unset.
    const auto bare = KeyedUnarchiver::unarchiveObject<QTXOstrellaTrackGroup>(
        withoutKeys(KeyedArchiver::archivedData(group), QStringLiteral("QTXOstrellaTrackGroup"),
            {"GroupName", "manufacturerName", "modelName", "GroupTracks"}),
        ShowDataClasses::all());
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->name());
    EXPECT_EQ(bare->manufacturerName(), QString());
    EXPECT_EQ(bare->modelName(), QString());
    EXPECT_TRUE(bare->tracks()->empty());
}
