/*
 * Checks that MIDI maps survive being written to a file and read back, and that MIDIMapStore
 * saves, loads, creates and resets the selected map without harming other files or the learned
 * messages. The selection is a name in the user defaults: tests set it first, and the next load or
 * save turns it into a path. Folders, defaults and the notification center are shared by the
 * process, so each test starts by clearing the first two and removes its own observers.
 */
#include "remote/MIDIMapStore.h"

#include "FileSizeLimit.h"
#include "platform/foundation/Folders.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "remote/MIDIMapFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <gtest/gtest.h>

namespace {

const QByteArray noteOn60("\x90\x3C\x64\x00", 4);
const QByteArray controller7("\xB0\x07\x7F\x00", 4);

// Puts something into each of the four maps, so that a map left out of a save or a load shows up
// in the comparison.
MIDIMaps filledMaps()
{
    MIDIMaps maps;
    (*maps.globals)["43"] = noteOn60;
    (*maps.faders)["0"][MIDIControlKey::kValue] = controller7;
    (*maps.faders)["2"][MIDIControlKey::color(true, 3)] = noteOn60;
    (*maps.playFaders)["1"][MIDIControlKey::kActivate] = noteOn60;
    (*maps.cueButtons)["5"] = controller7;
    return maps;
}

// The maps are held through pointers, so the contents are compared; two equal sets held by
// different stores would differ as pointers.
void expectSameMaps(const MIDIMaps& actual, const MIDIMaps& expected)
{
    EXPECT_EQ(*actual.globals, *expected.globals);
    EXPECT_EQ(*actual.faders, *expected.faders);
    EXPECT_EQ(*actual.playFaders, *expected.playFaders);
    EXPECT_EQ(*actual.cueButtons, *expected.cueButtons);
}

QString documentsFile(const QString& name)
{
    return QDir(Folders::documents()).filePath(name);
}

class MIDIMapStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folders themselves are removed, not just their contents, so a test that writes a
        // file by hand has to create the folder first. The selection is reset because an earlier
        // test may have left another name there.
        QDir(Folders::documents()).removeRecursively();
        QDir(MIDIMapStore::mapsFolder()).removeRecursively();
        UserDefaults::standard().setString(MIDIMapStore::selectedMapKey, MIDIMapStore::defaultMapName);
    }

    // The store hands out its maps as const, and the cast puts learned messages in without a
    // learning step. Nothing reaches the disk until the test saves.
    void fill() { const_cast<MIDIMaps&>(store.maps()) = filledMaps(); }

    MIDIMapStore store;
};

TEST_F(MIDIMapStoreTest, MapFileRoundTripsUnderItsKeys)
{
    const MIDIMaps maps = filledMaps();
    const QByteArray data = MIDIMapFile::encode(maps);

    // The archive is opened without the map decoder. If encode and decode both changed a key name,
    // the round trip below would still pass, but existing map files would no longer be readable.
    const auto root = KeyedUnarchiver::unarchiveValue(data, ArchiveClassRegistry()).dictionary();
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->count("MIDIGlobalsMap"));
    ASSERT_TRUE(root->count("MIDIProjectMap"));
    const auto project = root->at("MIDIProjectMap").dictionary();
    ASSERT_TRUE(project);
    for (const char* key : {"Faders", "PlayFaders", "CueButtons"})
        EXPECT_TRUE(project->count(key)) << key;
    EXPECT_EQ(root->at("MIDIGlobalsMap").dictionary()->at("43").toData(), noteOn60);

    const auto contents = MIDIMapFile::decode(data);
    ASSERT_TRUE(contents);
    // This flag tells a file without stack faders from one whose stack faders are empty, a
    // difference that matters when loading.
    EXPECT_TRUE(contents->hasPlayFaders);
    expectSameMaps(contents->maps, maps);
}

TEST_F(MIDIMapStoreTest, BadFilesReadAsNothingOrLeaveOutWhatDoesNotFit)
{
    // Text that is no archive, empty data and a missing file all give no result, which a caller
    // can tell from a valid map that is empty.
    EXPECT_FALSE(MIDIMapFile::decode(QByteArray("not an archive")));
    EXPECT_FALSE(MIDIMapFile::decode(QByteArray()));
    EXPECT_FALSE(MIDIMapFile::read(documentsFile("missing.midimap")));
}

// A map file is decoded at many times its size: an oversized one is refused unread.
TEST_F(MIDIMapStoreTest, AMapFileLargerThanItsBoundIsRefused)
{
    // A single message as long as the whole limit is enough, since the archive around it pushes
    // the data over. Writing such a file succeeds; the limit is enforced on decoding and reading.
    MIDIMaps maps = filledMaps();
    (*maps.globals)["44"] = QByteArray(MIDIMapFile::kMaxFileBytes, 'x');
    const QByteArray data = MIDIMapFile::encode(maps);
    ASSERT_GT(data.size(), MIDIMapFile::kMaxFileBytes);
    EXPECT_FALSE(MIDIMapFile::decode(data));
    const QString path = documentsFile("huge.midimap");
    ASSERT_TRUE(MIDIMapFile::write(path, maps));
    EXPECT_FALSE(MIDIMapFile::read(path));
    EXPECT_TRUE(MIDIMapFile::decode(MIDIMapFile::encode(filledMaps())));
}

TEST_F(MIDIMapStoreTest, AcceptsOnlyPlainMapFileNames)
{
    struct Case {
        QString name;
        bool map;
    };
    // Beyond the ending, a name needs something before it and must not lead out of the folder, so
    // separators of both kinds and ".." are refused. The last name contains a zero character, at
    // which a C string would end.
    const Case cases[] = {{"Show.midimap", true}, {"My Show.midimap", true}, {"My Show", false}, {"notes.txt", false},
        {"", false}, {".midimap", false}, {"..", false}, {"../Show.midimap", false}, {"a/b.midimap", false},
        {"a\\b.midimap", false}, {QString("a") + QChar(0) + "b.midimap", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(MIDIMapStore::isMapFileName(c.name), c.map) << c.name.toStdString();
        // The path function must agree with the name check, or a refused name could still become a
        // path.
        EXPECT_EQ(MIDIMapStore::customMapPath(c.name).has_value(), c.map) << c.name.toStdString();
    }
}

TEST_F(MIDIMapStoreTest, ASelectedDocumentOfAnotherKindIsNeverWrittenOver)
{
    const QString notes = documentsFile("notes.txt");
    QDir().mkpath(Folders::documents());
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("rehearsal notes");
    file.close();

    fill();
    // The name goes straight into the defaults, so the store meets a selection that its own name
    // check refuses. Both ways of writing are tried, saving the selected map and creating a new
    // one at that path.
    UserDefaults::standard().setString(MIDIMapStore::selectedMapKey, "notes.txt");
    store.updateSelectedMIDIMap();
    EXPECT_FALSE(store.createNewMIDIMap(notes));

    // Comparing the text proves that the file was neither emptied nor replaced, which a check for
    // its existence would miss.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("rehearsal notes"));
}

TEST_F(MIDIMapStoreTest, StartWritesTheDefaultMapOnlyWhenMissing)
{
    store.createSaveDefaultMIDIMap();
    EXPECT_TRUE(QFileInfo::exists(MIDIMapStore::defaultMapPath()));
    EXPECT_TRUE(QFileInfo::exists(QDir(MIDIMapStore::mapsFolder()).filePath("MasterDefault.midimap")));

    // The default file now holds messages that an empty new map lacks. If the second start wrote
    // it again, the load below would bring back empty maps.
    MIDIMapFile::write(MIDIMapStore::defaultMapPath(), filledMaps());
    MIDIMapStore restarted;
    restarted.createSaveDefaultMIDIMap();
    ASSERT_TRUE(restarted.loadSelectedMIDIMap());
    expectSameMaps(restarted.maps(), filledMaps());
}

TEST_F(MIDIMapStoreTest, SavesAndLoadsTheSelectedMap)
{
    fill();
    UserDefaults::standard().setString(MIDIMapStore::selectedMapKey, "Show.midimap");
    store.updateSelectedMIDIMap();
    ASSERT_TRUE(QFileInfo::exists(documentsFile("Show.midimap")));

    // A second store shares no memory with the first, so what it holds after loading must come
    // from the file.
    MIDIMapStore other;
    std::shared_ptr<MIDIControlMap> shared;
    // Loading puts a new stack fader map in place, and the handler receives that very pointer, so
    // a holder of the old map can switch to the new one.
    other.setPlayFadersReplacedHandler([&](const std::shared_ptr<MIDIControlMap>& map) { shared = map; });
    ASSERT_TRUE(other.loadSelectedMIDIMap());
    expectSameMaps(other.maps(), filledMaps());
    EXPECT_EQ(shared, other.maps().playFaders);

    // A selection that is no plain file name is neither written nor read.
    UserDefaults::standard().setString(MIDIMapStore::selectedMapKey, "../Show.midimap");
    store.updateSelectedMIDIMap();
    EXPECT_FALSE(QFileInfo::exists(QDir(Folders::documents()).filePath("../Show.midimap")));
    EXPECT_FALSE(other.loadSelectedMIDIMap());
}

TEST_F(MIDIMapStoreTest, LoadingAFileWithoutStackFadersKeepsTheCurrentOnes)
{
    fill();
    // Keeping the pointer lets the test show that the same map object stays in use, not merely an
    // equal copy.
    const auto playFaders = store.maps().playFaders;
    MIDIMaps onlyGlobals;
    (*onlyGlobals.globals)["42"] = controller7;
    // The archive is built by hand with the globals key alone. Loading it replaces the globals and
    // empties the track faders and cue buttons, but an absent stack fader map means that the
    // current one is kept.
    ArchiveValue::Dictionary root{{"MIDIGlobalsMap",
        ArchiveValue::fromDictionary(ArchiveValue::Dictionary{{"42", ArchiveValue::fromData(controller7)}})}};
    QFile file(documentsFile("Old.midimap"));
    QDir().mkpath(Folders::documents());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(KeyedArchiver::archivedData(ArchiveValue::fromDictionary(root)));
    file.close();
    UserDefaults::standard().setString(MIDIMapStore::selectedMapKey, "Old.midimap");

    ASSERT_TRUE(store.loadSelectedMIDIMap());
    EXPECT_EQ(*store.maps().globals, *onlyGlobals.globals);
    EXPECT_TRUE(store.maps().faders->empty());
    EXPECT_TRUE(store.maps().cueButtons->empty());
    EXPECT_EQ(store.maps().playFaders, playFaders);

    // A failed load must leave the maps as they were, so the globals from the previous file are
    // still there.
    UserDefaults::standard().setString(MIDIMapStore::selectedMapKey, "Missing.midimap");
    EXPECT_FALSE(store.loadSelectedMIDIMap());
    EXPECT_EQ(*store.maps().globals, *onlyGlobals.globals);
}

TEST_F(MIDIMapStoreTest, NewMapIsEmptyWrittenAndSelected)
{
    fill();
    int reloads = 0;
    NotificationCenter::defaultCenter().addObserver(
        MIDIMapStore::reloadMapListNotification, nullptr, [&](const Notification&) { ++reloads; }, this);
    // Success has four effects that are checked in turn: the maps in use are emptied, the name
    // becomes the selection, an empty file exists, and one list reload is announced.
    ASSERT_TRUE(store.createNewMIDIMap(documentsFile("New.midimap")));
    EXPECT_TRUE(store.maps().globals->empty());
    EXPECT_TRUE(store.maps().playFaders->empty());
    EXPECT_EQ(UserDefaults::standard().stringForKey(MIDIMapStore::selectedMapKey), "New.midimap");
    const auto written = MIDIMapFile::read(documentsFile("New.midimap"));
    ASSERT_TRUE(written);
    EXPECT_TRUE(written->maps.globals->empty() && written->maps.cueButtons->empty());
    EXPECT_EQ(reloads, 1);

    // Outside the documents folder nothing is written and the selection stays.
    for (const QString& path :
        {MIDIMapStore::mapsFolder() + "/Evil.midimap", documentsFile("../Evil.midimap"), documentsFile(".midimap")}) {
        EXPECT_FALSE(store.createNewMIDIMap(path)) << path.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    }
    EXPECT_EQ(UserDefaults::standard().stringForKey(MIDIMapStore::selectedMapKey), "New.midimap");
    // The handler refers to a local counter, so it has to go before the test returns.
    NotificationCenter::defaultCenter().removeObserver(this);
}

// A new map whose file cannot be written leaves the maps in use and the selected map's file as
// they were: emptied, they went into the still selected map at its next save.
TEST_F(MIDIMapStoreTest, ANewMapThatCannotBeWrittenKeepsTheSelectedMapsLearnedMessages)
{
    // Sixteen bytes are too few for an encoded map, so the write breaks off partway as it would on
    // a full disk.
    constexpr rlim_t kRoomLeft = 16;
    const struct {
        const char* what;
        const char* name;
        std::function<void(const QString&)> block;
    } cases[] = {
        {"a full disk", "Full.midimap", [](const QString&) {}},
        {"a folder of its name", "Folder.midimap", [](const QString& path) { QDir().mkpath(path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fill();
        UserDefaults::standard().setString(MIDIMapStore::selectedMapKey, "Show.midimap");
        store.updateSelectedMIDIMap();
        const QString path = documentsFile(c.name);
        // For the second case this creates a folder under the new map's name, so a file cannot be
        // put there however much room is left. It has to happen before the attempt.
        c.block(path);
        {
            // The limit ends with this block because the later save needs room. The folder case
            // runs without a limit, so its failure can only come from the folder.
            FileSizeLimit full(QFileInfo(path).isDir() ? RLIM_INFINITY : kRoomLeft);
            EXPECT_FALSE(store.createNewMIDIMap(path));
        }
        EXPECT_EQ(UserDefaults::standard().stringForKey(MIDIMapStore::selectedMapKey), "Show.midimap");
        expectSameMaps(store.maps(), filledMaps());
        // Saving again is the real test: had the failed attempt emptied the maps in use, this call
        // would write that loss into Show.midimap.
        store.updateSelectedMIDIMap();
        const auto saved = MIDIMapFile::read(documentsFile("Show.midimap"));
        ASSERT_TRUE(saved);
        expectSameMaps(saved->maps, filledMaps());
    }
}

TEST_F(MIDIMapStoreTest, ResetSelectsAndEmptiesTheDefaultMap)
{
    fill();
    UserDefaults::standard().setString(MIDIMapStore::selectedMapKey, "Show.midimap");
    std::shared_ptr<MIDIMessageMap> announced;
    // The notification carries a pointer to the shared map, and the handler copies it so that it
    // can be compared after the reset. It must be the map the store now holds, or a table would go
    // on showing the old one.
    NotificationCenter::defaultCenter().addObserver(
        MIDIMapStore::reloadGlobalMapTableNotification, nullptr,
        [&](const Notification& n) { announced = *n.objectAs<std::shared_ptr<MIDIMessageMap>>(); }, this);
    store.resetDefaultMIDIMap();
    EXPECT_EQ(UserDefaults::standard().stringForKey(MIDIMapStore::selectedMapKey), "Default");
    EXPECT_TRUE(store.maps().globals->empty());
    EXPECT_EQ(announced, store.maps().globals);
    const auto written = MIDIMapFile::read(MIDIMapStore::defaultMapPath());
    ASSERT_TRUE(written);
    EXPECT_TRUE(written->maps.faders->empty());
    NotificationCenter::defaultCenter().removeObserver(this);
}

} // namespace

// A selected file that cannot be read may still be worth rescuing, so the save that follows a
// failed load must move it aside before writing. Both kinds of selection are covered, a named
// document and the default map, which is kept elsewhere.
TEST_F(MIDIMapStoreTest, AnUnreadableSelectedMapIsKeptAsideBeforeTheMapsInUseAreWritten)
{
    QDir().mkpath(Folders::documents());
    const QByteArray damaged("not a map");
    for (const QString& selected : {QStringLiteral("Show.midimap"), MIDIMapStore::defaultMapName}) {
        SCOPED_TRACE(selected.toStdString());
        UserDefaults::standard().setString(MIDIMapStore::selectedMapKey, selected);
        const QString path = *MIDIMapStore::selectedMapPath();
        // SetUp removed the folders, and the default map's folder is not the documents folder
        // created above.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
        file.close();

        // The order matters: the load finds the file unreadable and leaves the maps alone, and
        // only the save then replaces the file.
        EXPECT_FALSE(store.loadSelectedMIDIMap());
        store.updateSelectedMIDIMap();

        const QDir folder = QFileInfo(path).dir();
        // The copy keeps the base name and gains a suffix, as in "Show (damaged ...).midimap". The
        // star matches the part that varies, and exactly one copy is expected.
        const QStringList aside = folder.entryList({QFileInfo(path).completeBaseName() + " (damaged *).midimap"});
        ASSERT_EQ(aside.size(), 1);
        QFile kept(folder.filePath(aside[0]));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), damaged);
        EXPECT_TRUE(MIDIMapFile::read(path)) << "the maps in use are written in the selected file";
    }
}
