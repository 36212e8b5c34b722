/*
 * Checks what cues, cue stacks and stack items keep and lose on their way through the keyed
 * archiver and back. Records are filled through their setters, archived to bytes, in some tests
 * edited with the ArchiveEditing helpers, and decoded with the class registry from
 * ShowDataClasses. An entry may come back as stored, be replaced by a default or stay absent, and
 * the tests pin down which. Others cover what a copy shares with its source and how a new stack
 * item takes its times from the process-wide settings, which that test clears again when it ends.
 */
#include "ArchiveEditing.h"
#include "platform/foundation/UserDefaults.h"
#include "show/PlaybackDuration.h"
#include "show/QTXOstrellaCueStack.h"
#include "show/ShowDataClasses.h"

#include <gtest/gtest.h>
#include <limits>

using namespace ArchiveEditing;

namespace {
const QString kCue = QStringLiteral("QTXOstrellaCue");

std::shared_ptr<QTXOstrellaCue> decodeCue(const QByteArray& archive)
{
    return KeyedUnarchiver::unarchiveObject<QTXOstrellaCue>(archive, ShowDataClasses::all());
}

// A frame whose neighbouring channels differ, so a shifted or cut frame fails the comparison.
// Values start at 1 and wrap at eight bits: index 0 holds 1, index 254 holds 255 and index 255
// holds 0.
DmxFrame countingFrame()
{
    DmxFrame frame;
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = uint8_t(i + 1);
    return frame;
}
} // namespace

TEST(CueRecords, NewCueDefaultsAndFrameCopies)
{
    QTXOstrellaCue cue;
    EXPECT_EQ(cue.dmxdata(), DmxFrame{});
    EXPECT_EQ(cue.transitionDurationIn(), 0.2f);
    EXPECT_EQ(cue.transitionDurationOut(), 0.2f);
    EXPECT_EQ(cue.cuePlaybackDuration(), 6.0f);
    EXPECT_EQ(cue.numberOfChannels(), 512);
    EXPECT_EQ(cue.name(), QStringLiteral("Cue"));
    EXPECT_EQ(cue.cueType(), QTXOstrellaCue::FromTracks);
    // An absent path, unlike the visualizer spot below, which holds a string from the start.
    EXPECT_FALSE(cue.assignedPicturePath());
    EXPECT_EQ(cue.visualizerSpot(), QString());
    EXPECT_TRUE(cue.visualizerProjectEditDate());

    DmxFrame buffer = countingFrame();
    cue.setDmxdata(buffer);
    // The setter must have taken a copy: writing to the caller's buffer afterwards may not reach
    // the cue.
    buffer[0] = 99;
    EXPECT_EQ(cue.dmxdata(), countingFrame());
}

TEST(CueRecords, CueRoundTripsAndRestoresAsTheDecoderSays)
{
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setDmxdata(countingFrame());
    cue->setName(QStringLiteral("Opening"));
    cue->setNumberOfChannels(24);
    cue->setCuePlaybackDuration(3.5f);
    cue->setTransitionDurationIn(1.25f);
    cue->setTransitionDurationOut(2.5f);
    cue->setTransitionTypeIn(2);
    cue->setCueType(QTXOstrellaCue::FromDMXInput);
    cue->setCueMasterLevel(0.5f);
    cue->setIsActive(true);
    cue->setIsLocked(true);
    cue->setIsDirty(true);
    cue->setIsTracksetLoaded(true);
    cue->setAddToStackFlag(true);
    cue->setAssignedPicturePath(QStringLiteral("cue1.png"));
    cue->setVisualizerUnit(QStringLiteral("7"));
    cue->setVisualizerProjectEditDate(ArchiveDate{1000.5});
    // Gives the archive a track to carry, so that the empty list after decoding shows the decoder
    // dropping it and not a cue that had none.
    cue->tracks()->push_back(std::make_shared<QTXOstrellaOutTrack>());
    cue->trackLevels()->assign({255.0f, 12.5f, 50.0f});
    cue->trackStatuses()->assign({0, 2});
    (*cue->trackColors())[QStringLiteral("1")] = {Color{1.0f, 0.0f, 0.0f, 1.0f}, Color::white()};

    const auto back = decodeCue(KeyedArchiver::archivedData(cue));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dmxdata(), countingFrame());
    EXPECT_EQ(back->name(), QStringLiteral("Opening"));
    EXPECT_EQ(back->numberOfChannels(), 24);
    EXPECT_EQ(back->cuePlaybackDuration(), 3.5f);
    EXPECT_EQ(back->transitionDurationIn(), 1.25f);
    EXPECT_EQ(back->transitionDurationOut(), 2.5f);
    EXPECT_EQ(back->transitionTypeIn(), 2);
    // Not set above, so 1 is what an untouched cue gives after the round trip.
    EXPECT_EQ(back->transitionTypeOut(), 1);
    EXPECT_EQ(back->cueType(), QTXOstrellaCue::FromDMXInput);
    EXPECT_EQ(back->cueMasterLevel(), 0.5f);
    EXPECT_TRUE(back->isActive());
    EXPECT_TRUE(back->isLocked());
    EXPECT_TRUE(back->isDirty());
    // This flag and the next were set to true before archiving but come back false, while the
    // active, locked and dirty flags survive.
    EXPECT_FALSE(back->isTracksetLoaded());
    EXPECT_FALSE(back->addToStackFlag());
    EXPECT_EQ(back->assignedPicturePath(), QStringLiteral("cue1.png"));
    EXPECT_EQ(back->visualizerUnit(), QStringLiteral("7"));
    EXPECT_EQ(back->visualizerProjectEditDate(), ArchiveDate{1000.5});
    EXPECT_TRUE(back->tracks()->empty()); // written, never read back
    EXPECT_EQ(*back->trackLevels(), (std::vector<float>{255.0f, 12.5f, 50.0f}));
    EXPECT_EQ(*back->trackStatuses(), (std::vector<int>{0, 2}));
    // Has to stop the test on a wrong size, because the lookup below throws when the key is
    // missing.
    ASSERT_EQ(back->trackColors()->size(), 1u);
    EXPECT_EQ(back->trackColors()->at(QStringLiteral("1")).first, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST(CueRecords, MissingOrShortEntriesOfACue)
{
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setDmxdata(countingFrame());
    // Differs from the 1.0 expected once the entry is gone, so a level that somehow survived the
    // removal would be noticed.
    cue->setCueMasterLevel(0.25f);
    const QByteArray archive = KeyedArchiver::archivedData(cue);

    // Removed entries do not all end alike: the channel count, name, type and spot come back
    // absent, the master level and the frame get defaults, and the lists come back empty.
    const auto bare = decodeCue(withoutKeys(archive, kCue,
        {"512", "name", "cueMasterLevel", "trackLevels", "trackStatuses", "trackColors", "cueType", "dmxData",
            "visualizerSpot"}));
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->numberOfChannels());
    EXPECT_FALSE(bare->name());
    EXPECT_FALSE(bare->cueType());
    EXPECT_FALSE(bare->visualizerSpot());
    EXPECT_EQ(bare->cueMasterLevel(), 1.0f);
    EXPECT_EQ(bare->dmxdata(), DmxFrame{});
    // The lists must exist even without an entry, since users of a cue dereference them directly,
    // as this file does.
    EXPECT_TRUE(bare->trackLevels() && bare->trackLevels()->empty());
    EXPECT_TRUE(bare->trackStatuses() && bare->trackStatuses()->empty());
    EXPECT_TRUE(bare->trackColors() && bare->trackColors()->empty());

    const auto shortFrame = decodeCue(editRecords(archive, kCue, [](Entries& entries) {
        for (auto& [key, value] : entries) {
            // Three bytes in place of a whole frame. The decoder has to accept them and fill the
            // rest with zeros, so the channels read 7, 8, 9, 0, 0 and so on.
            if (key == u"dmxData")
                value = ArchivePropertyList::data(QByteArray("\x07\x08\x09", 3));
        }
    }));
    DmxFrame expected{};
    expected[0] = 7;
    expected[1] = 8;
    expected[2] = 9;
    EXPECT_EQ(shortFrame->dmxdata(), expected);
}

TEST(CueRecords, CueSharedByTwoListsIsArchivedOnceAndReadAsOne)
{
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setName(QStringLiteral("Shared"));
    auto stack = std::make_shared<QTXOstrellaCueStack>();
    // The one cue is reachable by three routes: through both stack items and directly through the
    // scene list in the root dictionary.
    stack->cues()->push_back(std::make_shared<QTXOstrellaCueStackItem>(cue));
    stack->cues()->push_back(std::make_shared<QTXOstrellaCueStackItem>(cue));
    stack->setSelectedCueIndex(1);
    const auto root = ArchiveValue::fromDictionary({
        {QStringLiteral("OutputCueScenes"), ArchiveValue::fromArray({ArchiveValue::fromObject(cue)})},
        {QStringLiteral("PlaybackStacks"), ArchiveValue::fromArray({ArchiveValue::fromObject(stack)})},
    });
    const QByteArray archive = KeyedArchiver::archivedData(root);

    int cueRecords = 0;
    // The edit changes nothing and only counts, as it is called once for each record of the class.
    // A count of 3 would mean a record for each route.
    editRecords(archive, kCue, [&cueRecords](Entries&) { ++cueRecords; });
    EXPECT_EQ(cueRecords, 1);

    const ArchiveValue back = KeyedUnarchiver::unarchiveValue(archive, ShowDataClasses::all());
    ASSERT_TRUE(back.dictionary());
    const auto cues = back.dictionary()->at(QStringLiteral("OutputCueScenes")).array();
    const auto stacks = back.dictionary()->at(QStringLiteral("PlaybackStacks")).array();
    ASSERT_TRUE(cues && stacks);
    const auto backCue = cues->at(0).objectAs<QTXOstrellaCue>();
    const auto backStack = stacks->at(0).objectAs<QTXOstrellaCueStack>();
    ASSERT_TRUE(backCue && backStack);
    ASSERT_EQ(backStack->cues()->size(), 2u);
    // Compares pointers, not contents: an edit to the cue in the scene list must also show in both
    // stack items after loading.
    EXPECT_EQ(backStack->cues()->at(0)->cue(), backCue);
    EXPECT_EQ(backStack->cues()->at(1)->cue(), backCue);
    // The index was set to 1 before archiving, so 0 shows that the selection is not restored.
    EXPECT_EQ(backStack->selectedCueIndex(), 0);
    EXPECT_EQ(backStack->name(), QStringLiteral("Stack"));
}

TEST(CueRecords, NewStackItemTakesItsTimesFromTheSettings)
{
    struct Case {
        std::optional<float> fade;
        std::optional<float> hold;
        float expectedFade;
        float expectedHold;
    };
    // A fade of 0 or -1 becomes 1 and a hold of 0 becomes 4, while positive values are taken as
    // they are. With nothing stored, the registered defaults apply.
    const Case cases[] = {
        {0.0f, 2.5f, 1.0f, 2.5f},
        {std::nullopt, std::nullopt, 4.0f, 1.0f},
        {-1.0f, 0.0f, 1.0f, 4.0f},
        {3.0f, 7.0f, 3.0f, 7.0f},
    };
    UserDefaults& settings = UserDefaults::standard();
    const QString fadeKey = QString::fromLatin1(QTXOstrellaCueStackItem::kDefaultFadeInTimeKey);
    const QString holdKey = QString::fromLatin1(QTXOstrellaCueStackItem::kDefaultCueHoldTimeKey);
    // The registered values are the fallbacks the other way round, 4 for fade and 1 for hold. A
    // missing setting therefore gives a different result from a stored zero, and the two cases
    // cannot be confused.
    settings.registerDefaults({{fadeKey, 4.0}, {holdKey, 1.0}});
    for (const Case& c : cases) {
        // Removing the stored value, not writing a zero, is what lets the registered default show
        // through.
        c.fade ? settings.setFloat(fadeKey, *c.fade) : settings.removeObjectForKey(fadeKey);
        c.hold ? settings.setFloat(holdKey, *c.hold) : settings.removeObjectForKey(holdKey);
        // Built inside the loop because the constructor is what reads the settings.
        const QTXOstrellaCueStackItem item(std::make_shared<QTXOstrellaCue>());
        EXPECT_EQ(item.transitionDurationIn(), c.expectedFade);
        EXPECT_EQ(item.cuePlaybackDuration(), c.expectedHold);
    }
    // The settings object is shared by the whole process, so values left here would reach later
    // tests that create stack items.
    settings.removeObjectForKey(fadeKey);
    settings.removeObjectForKey(holdKey);
}

TEST(CueRecords, StackItemKeysAndMissingValues)
{
    auto item = std::make_shared<QTXOstrellaCueStackItem>(std::make_shared<QTXOstrellaCue>());
    item->setTransitionDurationIn(2.0f);
    item->setCuePlaybackDuration(9.0f);
    const QByteArray archive = KeyedArchiver::archivedData(item);
    const auto back = KeyedUnarchiver::unarchiveObject<QTXOstrellaCueStackItem>(archive, ShowDataClasses::all());
    ASSERT_TRUE(back && back->cue());
    EXPECT_EQ(back->transitionDurationIn(), 2.0f);
    EXPECT_EQ(back->cuePlaybackDuration(), 9.0f);

    // An item without its entries still decodes. Its cue is null and its times stay absent; they
    // are not filled from the settings as they are for a new item.
    const auto bare = KeyedUnarchiver::unarchiveObject<QTXOstrellaCueStackItem>(
        withoutKeys(archive, QStringLiteral("QTXOstrellaCueStackItem"),
            {"stackitemcue", "transitionDurationIn", "cueItemDuration"}),
        ShowDataClasses::all());
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->cue());
    EXPECT_FALSE(bare->transitionDurationIn());
    EXPECT_FALSE(bare->cuePlaybackDuration());
}

TEST(CueRecords, CopiesShareListsButNotTheFrame)
{
    QTXOstrellaCue cue;
    cue.setDmxdata(countingFrame());
    const auto copy = cue.copy();
    // The frame is held by value in each cue: changing channel 0 of the copy to 200 leaves 1 in
    // the source, and channel 1 of the copy keeps its copied 2.
    copy->editDmxdata([](DmxFrame& frame) { frame[0] = 200; });
    EXPECT_EQ(cue.dmxdata()[0], 1);
    EXPECT_EQ(copy->dmxdata()[1], 2);
    // The list is shared, so a level added through the copy shows up in the source, whose own list
    // was empty until then.
    copy->trackLevels()->push_back(10.0f);
    EXPECT_EQ(cue.trackLevels()->size(), 1u);
    EXPECT_EQ(copy->trackColors(), cue.trackColors());
    EXPECT_EQ(copy->tracks(), cue.tracks());
    copy->setName(QStringLiteral("Copy"));
    EXPECT_EQ(cue.name(), QStringLiteral("Cue"));

    QTXOstrellaCueStack stack;
    // A copied stack points at the same list of items, so adding or removing an item in one
    // changes both.
    EXPECT_EQ(stack.copy()->cues(), stack.cues());
    const auto shared = std::make_shared<QTXOstrellaCue>();
    QTXOstrellaCueStackItem item(shared);
    // Copying an item does not copy its cue; both items go on playing the same one.
    EXPECT_EQ(item.copy()->cue(), shared);
}

namespace {
// A fade or hold read from a file is bounded where it enters: a huge one would keep a playback
// thread (and the quit that joins it) waiting for years.
TEST(CueRecords, DurationsReadFromAFileAreBounded)
{
    struct Case {
        float stored;
        std::optional<float> read;
    };
    // Finite values are held between 0 and the longest duration: 1e14 drops to kLongestSeconds and
    // -3 rises to 0. Infinity and NaN have no usable nearest value and are read as absent. The
    // absent result also keeps the check below meaningful, since NaN never equals itself.
    const Case cases[] = {
        {2.5f, 2.5f},
        {1e14f, PlaybackDuration::kLongestSeconds},
        {std::numeric_limits<float>::infinity(), std::nullopt},
        {-3.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), std::nullopt},
    };
    for (const Case& c : cases) {
        // The same value goes into three durations of the cue and two of the item, because the two
        // classes decode their own fields and each has to apply the bounds.
        auto cue = std::make_shared<QTXOstrellaCue>();
        cue->setTransitionDurationIn(c.stored);
        cue->setTransitionDurationOut(c.stored);
        cue->setCuePlaybackDuration(c.stored);
        auto item = std::make_shared<QTXOstrellaCueStackItem>(cue);
        item->setTransitionDurationIn(c.stored);
        item->setCuePlaybackDuration(c.stored);
        const auto back = KeyedUnarchiver::unarchiveObject<QTXOstrellaCueStackItem>(
            KeyedArchiver::archivedData(item), ShowDataClasses::all());
        ASSERT_TRUE(back && back->cue()) << c.stored;
        // The stored value is added to the failure message, as the loop alone would not tell which
        // case broke.
        for (const std::optional<float> read :
            {back->transitionDurationIn(), back->cuePlaybackDuration(), back->cue()->transitionDurationIn(),
                back->cue()->transitionDurationOut(), back->cue()->cuePlaybackDuration()})
            EXPECT_EQ(read, c.read) << c.stored;
    }
}
} // namespace
