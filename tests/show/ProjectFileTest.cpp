/*
 * Writes show files and reads them back, checking what survives, what is cut or bounded and what
 * is refused. Tests build a ProjectFile in memory, or let writeEdited change the root dictionary
 * of an empty one, archive it to a path in the test home and load it with ProjectFile::read.
 * Reading is lenient inside a show, where wrong list entries are dropped and noted and values are
 * forced into range, but gives nothing when the file as a whole cannot be used. whyUnreadable then
 * supplies the reason as text.
 */
#include "show/ProjectFile.h"

#include "ItemNames.h"
#include "TestHome.h"
#include "platform/foundation/KeyedArchiver.h"
#include "show/QTXOstrellaCueStackItem.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
QString projectPath(const char* name)
{
    return TestHome::path() + "/" + name;
}

std::shared_ptr<QTXOstrellaOutTrack> track(const QString& name)
{
    auto track = std::make_shared<QTXOstrellaOutTrack>();
    track->setName(name);
    return track;
}

std::shared_ptr<QTXOstrellaCue> cue(const QString& name)
{
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setName(name);
    return cue;
}

// A project file whose root dictionary is the given one changed by `edit`.
void writeEdited(const QString& path, const std::function<void(ArchiveValue::Dictionary&)>& edit)
{
    // The dictionary is copied out here because the project and its root value are temporaries
    // that are gone after this statement.
    ArchiveValue::Dictionary root = *ProjectFile{}.rootValue().dictionary();
    edit(root);
    // A failed ASSERT leaves just this helper and not the test that called it, so callers still
    // check that the file reads. It also needs the helper to return void.
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(ArchiveValue::fromDictionary(root), path));
}
} // namespace

TEST(ProjectFile, RoundTripKeepsTheListsAndSharesEachCueBetweenItsPlaces)
{
    ProjectFile project;
    auto group = std::make_shared<QTXOstrellaTrackGroup>();
    group->setName("Movers");
    group->tracks()->push_back(track("Spot"));
    project.trackItems = {track("Front"), track("Back"), group};
    for (const char* name : {"A", "B", "C", "D", "E"})
        project.cueScenes.push_back(cue(name));
    auto stack = std::make_shared<QTXOstrellaCueStack>();
    stack->setName("Show");
    // The stack item refers to the same cue object as cueScenes, not to a copy. Cues B and D are
    // used, at indexes 1 and 3, so a mix-up with the places in the stack would be noticed.
    stack->cues()->push_back(std::make_shared<QTXOstrellaCueStackItem>(project.cueScenes[1]));
    stack->cues()->push_back(std::make_shared<QTXOstrellaCueStackItem>(project.cueScenes[3]));
    project.playbackStacks = {stack};
    project.lastSelectedEditableCue = project.cueScenes[2];
    project.cuePlaybackStyle = 3;
    project.selectedStackIndex = 0;
    project.selectedCueIndex = 1;
    project.containsWYSIWYG = true;
    // Twelve slots with one filled: the empty ones must come back as empty and in place, not be
    // dropped or turned into a colour.
    project.projectSwatchColors = std::vector<std::optional<Color>>(12);
    (*project.projectSwatchColors)[2] = Color{0.25f, 0.5f, 0.75f, 1.0f};

    const QString path = projectPath("round.ostrella");
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(project.rootValue(), path));
    const auto read = ProjectFile::read(path);
    ASSERT_TRUE(read);

    ASSERT_EQ(read->trackItems.size(), 3u);
    auto readGroup = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(read->trackItems[2]);
    ASSERT_TRUE(readGroup);
    EXPECT_EQ(namesOf(*readGroup->tracks()), QStringList{"Spot"});
    EXPECT_EQ(namesOf(read->cueScenes), (QStringList{"A", "B", "C", "D", "E"}));
    ASSERT_EQ(read->playbackStacks.size(), 1u);
    const auto items = read->playbackStacks[0]->cues();
    ASSERT_EQ(items->size(), 2u);
    // This compares pointers, not contents. If reading made a second cue for the stack, the names
    // would still match, but an edit to the cue in the list would no longer reach the stack.
    EXPECT_EQ((*items)[0]->cue(), read->cueScenes[1]);
    EXPECT_EQ((*items)[1]->cue(), read->cueScenes[3]);
    EXPECT_EQ(read->lastSelectedEditableCue, read->cueScenes[2]);
    EXPECT_EQ(read->product, QString(ProjectFile::kProduct));
    // 2.1 has no exact binary form, so the stored number is compared as a float with a small
    // tolerance.
    EXPECT_FLOAT_EQ(float(*read->productVersion), 2.1f);
    EXPECT_FALSE(read->isOldCueFormat());
    EXPECT_EQ(read->cuePlaybackStyle, 3);
    EXPECT_EQ(read->selectedCueIndex, 1);
    EXPECT_TRUE(read->containsWYSIWYG);
    ASSERT_TRUE(read->projectSwatchColors);
    ASSERT_EQ(read->projectSwatchColors->size(), 12u);
    EXPECT_EQ((*read->projectSwatchColors)[2], (Color{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_FALSE((*read->projectSwatchColors)[0]);
}

TEST(ProjectFile, OldCueFormatIsTheOldProductBelowVersionThreeOrAFileWithoutProductOrVersion)
{
    struct Case {
        std::optional<ArchiveValue> product;
        std::optional<ArchiveValue> version;
        bool old;
    };
    // For "Ostrella" the version decides, with 3.0 already counted as new, and a version stored as
    // the text "2.5" is read as a number. "OstrellaHD" is new even at 1.0, yet old once its
    // version is missing. Without a product the file is old whatever its version.
    const Case cases[] = {
        {ArchiveValue::fromString("Ostrella"), ArchiveValue::fromFloat(2.1f), true},
        {ArchiveValue::fromString("Ostrella"), ArchiveValue::fromFloat(2.9f), true},
        {ArchiveValue::fromString("Ostrella"), ArchiveValue::fromString("2.5"), true},
        {ArchiveValue::fromString("Ostrella"), ArchiveValue::fromFloat(3.0f), false},
        {ArchiveValue::fromString("OstrellaHD"), ArchiveValue::fromFloat(1.0f), false},
        {ArchiveValue::fromString("OstrellaHD"), std::nullopt, true},
        {std::nullopt, ArchiveValue::fromFloat(2.1f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.product.has_value() << " " << c.version.has_value());
        const QString path = projectPath("format.ostrella");
        writeEdited(path, [&](ArchiveValue::Dictionary& root) {
            // The default root already carries a product and a version, so both are removed first.
            // Otherwise the cases with nullopt would test the current values and not a missing
            // key.
            root.erase(QString(ProjectFile::kProductKey));
            root.erase(QString(ProjectFile::kProductVersionKey));
            if (c.product)
                root[ProjectFile::kProductKey] = *c.product;
            if (c.version)
                root[ProjectFile::kProductVersionKey] = *c.version;
        });
        const auto read = ProjectFile::read(path);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->isOldCueFormat(), c.old);
    }
}

TEST(ProjectFile, AnElementOfTheWrongKindInAListOfTheShowIsLeftOutAloneAndNamed)
{
    const QString path = projectPath("mixed.ostrella");
    writeEdited(path, [](ArchiveValue::Dictionary& root) {
        // Each list holds one good and one bad element. The cue among the tracks is a readable
        // object of the wrong class, while the string among the cues is no object at all; both are
        // left out without losing their neighbour.
        root[QString(ProjectFile::kOutputTracksKey)] = ArchiveValue::fromArray(
            {ArchiveValue::fromObject(track("Front")), ArchiveValue::fromObject(cue("In the tracks"))});
        root[QString(ProjectFile::kOutputCueScenesKey)] = ArchiveValue::fromArray(
            {ArchiveValue::fromString(QStringLiteral("not a cue")), ArchiveValue::fromObject(cue("A"))});
    });
    const auto read = ProjectFile::read(path);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->trackItems.size(), 1u);
    ASSERT_EQ(read->cueScenes.size(), 1u);
    EXPECT_EQ(read->cueScenes[0]->name(), QStringLiteral("A"));
    // Each list with losses adds one line giving the count and the list's key, tracks before cues.
    EXPECT_EQ(read->omitted,
        QStringList({QStringLiteral("1 entry(ies) of the wrong kind in \"OutputTracks\""),
            QStringLiteral("1 entry(ies) of the wrong kind in \"OutputCueScenes\"")}));
}

TEST(ProjectFile, UnreadableFilesGiveNothingAndTheReasonSaysWhy)
{
    const QString path = projectPath("damaged.ostrella");
    ProjectFile project;
    project.cueScenes = {cue("A")};
    const QByteArray archive = project.archivedData();
    struct Case {
        QByteArray bytes;
        const char* reason;
    };
    // Empty bytes, plain text and half an archive all report "cut short". A complete property list
    // that is no archive gets "no readable archive", and a sound archive whose root is an array
    // gets "no show". The reason is matched as a part of the message, so its other wording may
    // change.
    const Case cases[] = {
        {QByteArray(), "cut short"},
        {QByteArray("not a property list"), "cut short"},
        {archive.left(archive.size() / 2), "cut short"},
        {QByteArray("<plist><dict><key>A</key><integer>1</integer></dict></plist>"), "no readable archive"},
        {KeyedArchiver::archivedData(ArchiveValue::fromArray(ArchiveValue::Array{})), "no show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        QFile file(path);
        // The cases share one path, so the old contents must be truncated: an empty or shorter
        // case would otherwise leave the tail of the one before it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        EXPECT_FALSE(ProjectFile::read(path));
        EXPECT_TRUE(ProjectFile::whyUnreadable(path).contains(c.reason))
            << ProjectFile::whyUnreadable(path).toStdString();
    }
    EXPECT_FALSE(ProjectFile::read(projectPath("missing.ostrella")));
    EXPECT_TRUE(ProjectFile::whyUnreadable(projectPath("missing.ostrella")).contains("does not exist"));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // This is the same archive whose first half was refused above, so the cut alone made the
    // difference.
    file.write(archive);
    file.close();
    EXPECT_EQ(ProjectFile::whyUnreadable(path), QString()) << "a readable file has no reason";
}

TEST(ProjectFile, NamesInAShowFileAreCutTo1024Characters)
{
    const QString huge(100000, QLatin1Char('n'));
    // A character of two UTF-16 units across the cut goes whole.
    const QString pairAtTheCut = QString(1023, QLatin1Char('p')) + QStringLiteral("\U0001F3AD");
    // Long names are placed on a grouped track, its fixture, its first channel, the group and a
    // cue, because the limit has to hold at each of these places and inside groups too.
    auto named = track(huge);
    named->setFixtureName(pairAtTheCut);
    (*named->channels())[0]->setName(huge);
    auto group = std::make_shared<QTXOstrellaTrackGroup>();
    group->setName(huge);
    group->tracks()->push_back(named);
    ProjectFile file;
    file.trackItems = {group};
    file.cueScenes = {cue(huge)};
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(file.rootValue(), projectPath("names.ostrella")));

    const auto back = ProjectFile::read(projectPath("names.ostrella"));
    ASSERT_TRUE(back && back->trackItems.size() == 1 && back->cueScenes.size() == 1);
    const auto backGroup = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(back->trackItems[0]);
    ASSERT_TRUE(backGroup && backGroup->tracks()->size() == 1);
    const auto& backTrack = backGroup->tracks()->at(0);
    const QString cut = huge.left(1024);
    EXPECT_EQ(backTrack->name(), cut);
    // The string has 1023 letters and a pair of two units, 1025 in all. A cut at 1024 would leave
    // half of the pair, so the result is one unit shorter than the limit.
    EXPECT_EQ(backTrack->fixtureName(), pairAtTheCut.left(1023));
    EXPECT_EQ((*backTrack->channels())[0]->name(), cut);
    EXPECT_EQ(backGroup->name(), cut);
    EXPECT_EQ(back->cueScenes[0]->name(), cut);
}

TEST(ProjectFile, LevelsAndPositionsInAShowFileAreBoundedAsTheEngineBoundsThem)
{
    auto wild = track(QStringLiteral("Wild"));
    // The values are finite but far outside their ranges, or just outside as with -5 and 250. Each
    // must end at the nearest limit and not at a default: a roughness power of 1e9 becomes 100,
    // not 50.
    wild->setPower(3e38f);
    wild->setXroughPower(-1e30f);
    wild->setYroughPower(1e9f);
    wild->setRangeLo(-3e38f);
    wild->setRangeHi(3e38f);
    wild->setXRangeLo(-5.0f);
    wild->setYRangeHi(250.0f);
    auto levels = cue(QStringLiteral("Wild"));
    levels->trackLevels()->assign({3e38f, -1.0f, 100.0f});
    ProjectFile file;
    file.trackItems = {wild};
    file.cueScenes = {levels};
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(file.rootValue(), projectPath("levels.ostrella")));

    const auto back = ProjectFile::read(projectPath("levels.ostrella"));
    ASSERT_TRUE(back && back->trackItems.size() == 1 && back->cueScenes.size() == 1);
    const auto backTrack = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(back->trackItems[0]);
    ASSERT_TRUE(backTrack);
    // Power and its range are bounded to 0-255, while roughness powers and the X and Y ranges are
    // bounded to 0-100. That is why 250 in yRangeHi comes back as 100, though it would be a valid
    // level.
    EXPECT_EQ(backTrack->power(), 255.0f);
    EXPECT_EQ(backTrack->xroughPower(), 0.0f);
    EXPECT_EQ(backTrack->yroughPower(), 100.0f);
    EXPECT_EQ(backTrack->ranges().rangeLo, 0.0f);
    EXPECT_EQ(backTrack->ranges().rangeHi, 255.0f);
    EXPECT_EQ(backTrack->ranges().xRangeLo, 0.0f);
    EXPECT_EQ(backTrack->ranges().yRangeHi, 100.0f);
    // Cue levels use the 0-255 bounds one by one: 3e38 becomes 255, -1 becomes 0, and 100 passes
    // unchanged, so the list keeps its length and order.
    EXPECT_EQ(*back->cueScenes[0]->trackLevels(), (std::vector<float>{255.0f, 0.0f, 100.0f}));
}
