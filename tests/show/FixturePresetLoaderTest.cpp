/*
 * Exercises fixture presets in both directions: building a preset from a track or group, and
 * turning a preset back into a patched track or group. The helpers make the input: presetOf lays
 * records into a channel universe, trackSpanning makes a track over a channel range, and describe
 * flattens a group's tracks into strings so that a whole patch compares in one check. The loader
 * tests start from hand-made presets and the builder test from hand-made tracks. The last test
 * joins the two through files on disk, so it resets the test home and the defaults before it
 * saves.
 */
#include "show/FixturePresetLoader.h"

#include "TestHome.h"
#include "platform/foundation/UserDefaults.h"
#include "show/FixtureLibrary.h"
#include "show/FixturePresetBuilder.h"
#include "show/KVDMXFixturePreset.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/QTXOstrellaTrackGroup.h"

#include <gtest/gtest.h>

namespace {
using Type = KVDMXChannel::Type;

// Only the type is required, so a table can write {Type::Red} and get value 0 and an empty name.
// The empty name shows in the results: a dimmer without one comes out as "CH1", "CH2" and so on.
struct Record {
    int type;
    int value = 0;
    QString name = {};
};

// A preset whose layout starts with the records, blank after them.
KVDMXFixturePreset presetOf(const std::vector<Record>& records, int firstChannel = 1)
{
    KVDMXFixturePreset preset;
    auto layout = KVDMXChannel::universe();
    for (size_t i = 0; i < records.size(); ++i) {
        // firstChannel counts from 1 and the list from 0: with firstChannel 300, record 0 lands at
        // index 299. The records must end by channel 512, since the index is not checked.
        const auto& channel = (*layout)[firstChannel - 1 + int(i)];
        channel->setType(records[i].type);
        channel->setValue(records[i].value);
        channel->setName(records[i].name);
    }
    preset.setContent(layout);
    return preset;
}

// Each track as "name start-end type".
std::vector<std::string> describe(const QTXOstrellaTrackGroup& group)
{
    std::vector<std::string> tracks;
    for (const TrackPtr& track : *group.tracks()) {
        // A missing number prints as -1, which keeps it distinct from the 0 that a track with an
        // empty layout reports.
        tracks.push_back(QStringLiteral("%1 %2-%3 %4")
                             .arg(track->name().value_or(""))
                             .arg(track->channelStart().value_or(-1))
                             .arg(track->channelEnd().value_or(-1))
                             .arg(track->fixtureType().value_or(-1))
                             .toStdString());
    }
    return tracks;
}

// `types` is either empty, meaning Power throughout, or must hold an entry for each channel from
// start to end, because it is read at c - start. For 20 to 22 those indexes are 0 to 2.
TrackPtr trackSpanning(int start, int end, int fixtureType, std::vector<int> types, const QString& name = "T")
{
    auto track = std::make_shared<QTXOstrellaOutTrack>();
    track->setName(name);
    track->setFixtureType(fixtureType);
    for (int c = start; c <= end; ++c)
        (*track->channels())[c - 1]->setType(types.empty() ? int(Type::Power) : types[c - start]);
    track->setChannelStart(start);
    track->setChannelEnd(end);
    return track;
}

const std::vector<Record> kDimmersAndRGB = {{Type::Power, 0, "Dimmer"}, {Type::Power, 0, "Dimmer"},
    {Type::Power, 0, "Dimmer"}, {Type::Red}, {Type::Green}, {Type::Blue}};
const std::vector<Record> kFiveDimmers(5, Record{Type::Power});
} // namespace

// The group starts one past the highest channel, unless its end would reach 512; then it starts at
// 1. Five dimmers after 506 end at 511 and stay there, but after 507 they would end at exactly 512
// and so take 1 to 5. The number in "CH1" follows the place in the group and not the patched
// channel, hence "CH1 507-507".
TEST(FixturePresetLoader, GroupIsPlacedAfterTheHighestChannelWhenItFitsBelow512)
{
    const struct {
        std::vector<Record> records;
        int highest;
        std::vector<std::string> tracks;
    } cases[] = {
        {kDimmersAndRGB, 0, {"Dimmer 1-1 1", "Dimmer 2-2 1", "Dimmer 3-3 1", "Color 4-6 2"}},
        {kDimmersAndRGB, 40, {"Dimmer 41-41 1", "Dimmer 42-42 1", "Dimmer 43-43 1", "Color 44-46 2"}},
        {kFiveDimmers, 506, {"CH1 507-507 1", "CH2 508-508 1", "CH3 509-509 1", "CH4 510-510 1", "CH5 511-511 1"}},
        {kFiveDimmers, 507, {"CH1 1-1 1", "CH2 2-2 1", "CH3 3-3 1", "CH4 4-4 1", "CH5 5-5 1"}},
        {kFiveDimmers, 508, {"CH1 1-1 1", "CH2 2-2 1", "CH3 3-3 1", "CH4 4-4 1", "CH5 5-5 1"}},
    };
    for (const auto& c : cases) {
        const GroupPtr group = FixturePresetLoader::makeGroup(presetOf(c.records), "/lib/My Rig.qtxfixture", c.highest);
        EXPECT_EQ(describe(*group), c.tracks) << c.highest;
        EXPECT_EQ(group->name(), "My Rig");
    }
    // A block stored high up moves down to follow the patch.
    const GroupPtr moved
        = FixturePresetLoader::makeGroup(presetOf({{Type::Red}, {Type::Green}, {Type::Blue}}, 300), "x", 10);
    EXPECT_EQ(describe(*moved), std::vector<std::string>{"Color 11-13 2"});
    // The records move along with the track's range: channel 11 is index 10 and must now hold the
    // Red that was stored at 300.
    EXPECT_EQ((*moved->tracks()->front()->channels())[10]->type(), int(Type::Red));
    EXPECT_EQ(moved->tracks()->front()->startChannel(), 11);
}

TEST(FixturePresetLoader, TheHighestChannelCountsGroupedTracksAndSkipsAGroupsEmptySlots)
{
    auto group = std::make_shared<QTXOstrellaTrackGroup>();
    // The grouped track ends at 32, above the loose one at 10, so a scan that stayed out of groups
    // would answer 10. The null after it is the empty slot to step over.
    group->tracks()->push_back(trackSpanning(30, 32, 1, {}));
    group->tracks()->push_back(nullptr);
    const TrackItemList items{trackSpanning(1, 10, 1, {}), group};
    EXPECT_EQ(FixturePresetLoader::highestChannelInUse(items), 32);
}

TEST(FixturePresetLoader, RecordsBecomeIntensityColourAndPositionTracks)
{
    // Blank records keep their places, so a dimmer after six of them is CH7 on channel 7. A second
    // Red opens a new colour track, while Red and Green around a dimmer share one that spans 1-3
    // and overlaps CH2. Position records go into a single track, of type 5 with fine channels
    // among them and 4 without. The unknown type 99 makes no track and does not lengthen the
    // colour before it.
    const struct {
        std::vector<Record> records;
        std::vector<std::string> tracks;
    } cases[] = {
        {{{Type::None}, {Type::None}, {Type::None}, {Type::None}, {Type::None}, {Type::None}, {Type::Power}},
            {"CH7 7-7 1"}},
        {{{Type::Red}, {Type::Green}, {Type::Blue}, {Type::Red}, {Type::Green}, {Type::Blue}},
            {"Color 1-3 2", "Color 2 4-6 2"}},
        {{{Type::Green}, {Type::Blue}}, {"Color 1-2 2"}},
        {{{Type::Red}, {Type::Power}, {Type::Green}}, {"Color 1-3 2", "CH2 2-2 1"}},
        {{{Type::X}, {Type::XFine}, {Type::Y}, {Type::YFine}, {Type::X}, {Type::Y}}, {"Pan/Tilt 1-6 5"}},
        {{{Type::X}, {Type::Y}}, {"Pan/Tilt 1-2 4"}},
        {{{Type::Cyan}, {Type::Magenta}, {Type::Yellow}, {99}}, {"Color 1-3 2"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(*FixturePresetLoader::makeGroup(presetOf(c.records), "x", 0)), c.tracks);

    const GroupPtr cmy = FixturePresetLoader::makeGroup(presetOf({{Type::Cyan}}), "x", 0);
    EXPECT_EQ(cmy->tracks()->front()->colorModeType(), 1);
    // A constant turns into an ordinary dimmer held at its value: the channel's type becomes
    // Power, and 128 appears both in the channel and as the track's power.
    const GroupPtr constant = FixturePresetLoader::makeGroup(presetOf({{Type::ConstantValue, 128}}), "x", 0);
    const TrackPtr track = constant->tracks()->front();
    EXPECT_EQ(track->power(), 128.0f);
    EXPECT_EQ((*track->channels())[0]->type(), int(Type::Power));
    EXPECT_EQ((*track->channels())[0]->value(), 128);
}

TEST(FixturePresetLoader, LoadingIntoATrackTakesTheLayoutAndKeeps512Channels)
{
    QTXOstrellaOutTrack track;
    KVDMXFixturePreset preset = presetOf({{Type::None}, {Type::Red}, {Type::Green}, {Type::Blue}});
    preset.setType(2);
    preset.setColorMode(0);
    FixturePresetLoader::loadIntoTrack(track, preset, "/lib/Par 64.qtxfixture");
    EXPECT_EQ(track.fixtureName(), "Par 64");
    EXPECT_EQ(track.fixtureType(), 2);
    // The range runs from the first used record to the last, so the blank at channel 1 gives 2 to
    // 4. Unlike makeGroup, loading into a track leaves the records on their stored channels.
    EXPECT_EQ(track.channelStart(), 2);
    EXPECT_EQ(track.channelEnd(), 4);

    // A short list with a channel number that must not index the frame.
    KVDMXFixturePreset hostile;
    auto shortList = std::make_shared<DMXChannelList>();
    shortList->push_back(std::make_shared<KVDMXChannel>(70000, int(Type::Power), 9));
    hostile.setContent(shortList);
    FixturePresetLoader::loadIntoTrack(track, hostile, "x");
    ASSERT_EQ(track.channels()->size(), 512u);
    // The entry is numbered by its place in the list, so the one that said 70000 becomes channel
    // 1.
    EXPECT_EQ(track.channels()->front()->channel(), 1);
    EXPECT_EQ(track.channelEnd(), 1);

    // The track still holds a range ending at 1 from the load before, so the zeros show that a
    // preset without a layout clears it.
    FixturePresetLoader::loadIntoTrack(track, KVDMXFixturePreset(), "x");
    EXPECT_EQ(track.channels()->size(), 512u);
    EXPECT_EQ(track.channelStart(), 0);
    EXPECT_EQ(track.channelEnd(), 0);
}

TEST(FixturePresetBuilder, GroupPresetPacksTheTracksAndNamesTheirFirstRecords)
{
    QTXOstrellaTrackGroup group;
    group.setName("Rig");
    auto xy = trackSpanning(10, 13, 5, {Type::X, Type::XFine, Type::Y, Type::YFine}, "Head");
    xy->setXroughPower(0.25f);
    auto rgb = trackSpanning(20, 22, 2, {Type::Red, Type::Green, Type::Blue}, "Par");
    rgb->setStartColor(Color{1, 0, 0, 1});
    group.tracks()->push_back(xy);
    group.tracks()->push_back(rgb);
    group.tracks()->push_back(trackSpanning(1, 2, 1, {}, "Dim"));
    group.tracks()->push_back(trackSpanning(3, 3, 7, {}, "Sound"));

    // Tracks are packed in list order without gaps, whatever channels they had: Head from 10-13
    // becomes records 1-4, Par from 20-22 becomes 5-7, Dim from 1-2 becomes 8-9 and Sound becomes
    // 10.
    const auto preset = FixturePresetBuilder::fromGroup(group);
    const DMXChannelList& content = *preset->content();
    const int types[] = {Type::X, Type::XFine, Type::Y, Type::YFine, Type::Red, Type::Green, Type::Blue, Type::Power,
        Type::Power, Type::Power, Type::None};
    // Head and Par name just their first record, but Dim names both, as each power record loads
    // back as a track of its own. The track of type 7 leaves its record unnamed.
    const char* names[] = {"Head", "", "", "", "Par", "", "", "Dim", "Dim", "", ""};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(content[i]->type(), types[i]) << i;
        EXPECT_EQ(content[i]->name(), names[i]) << i;
        EXPECT_EQ(content[i]->channel(), i + 1);
    }
    EXPECT_EQ(preset->presetName(), "Rig");
    EXPECT_EQ(preset->manufacturerName(), "Unknown");
    // One preset serves the whole group, so it takes the position power from the pan/tilt track
    // and the start colour from the RGB track.
    EXPECT_EQ(preset->xroughPower(), 0.25f);
    EXPECT_EQ(preset->startColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(FixturePresetBuilder::fromTrack(*trackSpanning(1, 1, 7, {}))->presetName(), "Sound Control");
}

// Save a track and a group through the library, then load them back from the index.
TEST(FixtureRoundTrip, SavedTrackAndGroupLoadBackAsTrackAndAsGroup)
{
    TestHome::reset();
    UserDefaults::resetStandardForTesting();
    FixtureLibrary::rebuild(FixtureLibrary::Reader::SavePanel);
    const TrackPtr rgb = trackSpanning(5, 7, 2, {Type::Red, Type::Green, Type::Blue}, "Par");
    QTXOstrellaTrackGroup group;
    group.tracks()->push_back(trackSpanning(1, 2, 1, {}, "Dim"));
    group.tracks()->push_back(rgb);

    auto trackPreset = FixturePresetBuilder::fromTrack(*rgb);
    auto groupPreset = FixturePresetBuilder::fromGroup(group);
    groupPreset->setManufacturerName("Velmora");
    ASSERT_EQ(FixtureLibrary::saveNew(trackPreset, *FixtureLibrary::pathForFixtureName("Par")),
        FixtureLibrary::SaveOutcome::Saved);
    ASSERT_EQ(FixtureLibrary::saveNew(groupPreset, *FixtureLibrary::pathForFixtureName("Rig")),
        FixtureLibrary::SaveOutcome::Saved);

    // The index is rebuilt after the saves so that the listing holds both new files.
    const auto listing = FixtureLibrary::rebuild(FixtureLibrary::Reader::OpenBrowser);
    ASSERT_EQ(listing.entries.size(), 2u);
    QString trackFile;
    QString groupFile;
    // The order of the entries is not relied on: the manufacturer, set on the group's preset
    // alone, tells the files apart.
    for (const auto& entry : listing.entries)
        (entry.manufacturer == "Velmora" ? groupFile : trackFile) = entry.path;

    QTXOstrellaOutTrack loaded;
    FixturePresetLoader::loadIntoTrack(loaded, *KVDMXFixturePreset::readFile(trackFile), trackFile);
    // A preset made from a single track is not packed, so channels 5 to 7 survive the trip.
    EXPECT_EQ(loaded.channelStart(), 5);
    EXPECT_EQ(loaded.channelEnd(), 7);
    EXPECT_EQ(loaded.fixtureType(), 2);
    EXPECT_EQ(loaded.fixtureName(), "Par");

    const GroupPtr made = FixturePresetLoader::makeGroup(*KVDMXFixturePreset::readFile(groupFile), groupFile, 100);
    // The group returns in the loader's form and not as it was saved: Dim over two channels
    // becomes two tracks, and "Par" becomes "Color". Packed to records 1-5, it follows channel 100
    // as 101-105.
    EXPECT_EQ(describe(*made), (std::vector<std::string>{"Dim 101-101 1", "Dim 102-102 1", "Color 103-105 2"}));
    EXPECT_EQ(made->manufacturerName(), "Velmora");
}
