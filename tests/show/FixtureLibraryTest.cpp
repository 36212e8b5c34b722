/*
 * Exercises the fixture library through its files: a user index, the saved fixture files and the
 * factory index written by the installer. Saving a fixture writes its file and enters it in the
 * user index; rebuild then merges the user and factory entries into one listing and publishes the
 * names in the settings. The tests change one of these sources behind the library's back and check
 * which one the next rebuild relies on. Each test starts from a reset home and fresh settings, as
 * both carry state from one call to the next.
 */
#include "show/FixtureLibrary.h"

#include "PostRecorder.h"
#include "TestHome.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "show/FirstRunInstaller.h"
#include "show/FixtureNotifications.h"
#include "show/KVDMXFixturePreset.h"
#include "show/NotificationNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {
using Reader = FixtureLibrary::Reader;
using Outcome = FixtureLibrary::SaveOutcome;

std::shared_ptr<KVDMXFixturePreset> preset(const QString& manufacturer, const QString& model)
{
    auto made = std::make_shared<KVDMXFixturePreset>();
    made->setManufacturerName(manufacturer);
    made->setModelName(model);
    made->setContent(KVDMXChannel::universe());
    return made;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QVariantMap userIndex()
{
    // An index that cannot be read turns into a map with an extra key, so it is not mistaken for a
    // valid empty index, which several tests expect.
    return FixturePresetIndex(FixtureLibrary::userIndexPath()).read().value_or(QVariantMap{{"unreadable", true}});
}

QStringList pathsIn(const FixtureLibrary::Listing& listing)
{
    QStringList paths;
    for (const FixtureIndexEntry& entry : listing.entries)
        paths << entry.path;
    return paths;
}

class FixtureLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
    }

    QString save(const QString& name, const std::shared_ptr<KVDMXFixturePreset>& fixture)
    {
        // The name must be one the library accepts, because value() throws when there is no path
        // for it.
        const QString path = FixtureLibrary::pathForFixtureName(name).value();
        EXPECT_EQ(FixtureLibrary::saveNew(fixture, path), Outcome::Saved);
        return path;
    }

    void writeFactoryIndex(const QVariantMap& index)
    {
        writeBytes(FirstRunInstaller::factoryIndexPath(), PropertyList::serialize(index, PropertyList::Format::Xml));
    }

    // Uses the same four keys that the installer writes, so the library reads these entries as it
    // would a real factory index.
    static QVariantMap factoryEntry(const QString& path, const QString& manufacturer, const QString& model)
    {
        return {{"Name", path}, {"Manufacturer", manufacturer}, {"Model", model}, {"PresetType", "Factory"}};
    }
};
} // namespace

TEST_F(FixtureLibraryTest, FirstRebuildWritesAnEmptyUserIndexAndPublishesFactoryNamesOnce)
{
    writeFactoryIndex({{"Quillbeam",
                           QVariantMap{{"Spot", QVariantList{factoryEntry("/f/a", "Quillbeam", "Spot")}},
                               {"Wash", QVariantList{factoryEntry("/f/b", "Quillbeam", "Wash")}}}},
        {"Kestrune", QVariantMap{{"Spot", QVariantList{factoryEntry("/f/c", "Kestrune", "Spot")}}}}});

    const FixtureLibrary::Listing listing = FixtureLibrary::rebuild(Reader::OpenBrowser);

    EXPECT_TRUE(listing.read);
    // The index file must exist and be readable after the first rebuild, even with no user
    // fixtures to put in it.
    EXPECT_EQ(userIndex(), QVariantMap());
    EXPECT_EQ(listing.manufacturers, QStringList({"Kestrune", "Quillbeam"}));
    // "Spot" exists under both manufacturers but is listed once, while the listing still keeps all
    // three entries.
    EXPECT_EQ(listing.models, QStringList({"Spot", "Wash"}));
    EXPECT_EQ(UserDefaults::standard().arrayForKey("PresetMfgrs"), QVariantList({"Kestrune", "Quillbeam"}));
    EXPECT_EQ(pathsIn(listing).size(), 3);
}

TEST_F(FixtureLibraryTest, SavedFixturesAreIndexedOncePerPathAndOverwriteMovesTheEntry)
{
    FixtureLibrary::rebuild(Reader::SavePanel);
    PostRecorder added(NotificationName::FixturePresetAdded);
    const QString first = save("Spot A", preset("Velmora", "Spot"));
    const QString second = save("Spot B", preset("Velmora", "Spot"));

    EXPECT_EQ(added.posts.size(), 2u);
    EXPECT_EQ(userIndex().value("Velmora").toMap().value("Spot").toList().size(), 2);
    // A taken path is refused and the file stays as it was; replacing it needs the separate
    // overwrite call below.
    EXPECT_EQ(FixtureLibrary::saveNew(preset("Other", "Other"), first), Outcome::Exists);

    // The fixture at this path changes from Velmora/Spot to Other/Beam, so its old entry has to go
    // as well. Velmora/Spot drops from two entries to one, which is the second fixture.
    EXPECT_EQ(FixtureLibrary::overwrite(preset("Other", "Beam"), first), Outcome::Saved);
    // Adding the same path again, even twice, must not produce a second entry, because the path
    // identifies a fixture in the index.
    FixtureLibrary::addToUserPresetList(first);
    FixtureLibrary::addToUserPresetList(first);
    const QVariantMap index = userIndex();
    EXPECT_EQ(index.value("Velmora").toMap().value("Spot").toList().size(), 1);
    EXPECT_EQ(index.value("Other").toMap().value("Beam").toList().size(), 1);
    EXPECT_EQ(KVDMXFixturePreset::readFile(first)->modelName(), "Beam");

    const FixtureLibrary::Listing listing = FixtureLibrary::rebuild(Reader::OpenBrowser);
    EXPECT_EQ(pathsIn(listing), QStringList({first, second}));
}

TEST_F(FixtureLibraryTest, UserIndexIsTrustedOnlyWhileTheApplicationFolderIsUnchanged)
{
    const QString path = save("Dimmer", preset("Velmora", "Dim"));
    FixtureLibrary::rebuild(Reader::OpenBrowser);
    // Takes out the entry but not the file, so index and folder disagree. Whether the path is
    // listed afterwards tells which of them the rebuild used.
    FixturePresetIndex(FixtureLibrary::userIndexPath()).removeEntries("Velmora", "Dim", path);

    // Trusted: the entry stays gone although the file is still there.
    EXPECT_TRUE(pathsIn(FixtureLibrary::rebuild(Reader::OpenBrowser)).isEmpty());
    // The application moved: the folder is read again.
    UserDefaults::standard().setString(FixtureLibrary::kOpenMarkerKey, "/elsewhere");
    EXPECT_EQ(pathsIn(FixtureLibrary::rebuild(Reader::OpenBrowser)), QStringList({path}));
    // An unreadable index is never trusted.
    writeBytes(FixtureLibrary::userIndexPath(), "not a property list");
    EXPECT_EQ(pathsIn(FixtureLibrary::rebuild(Reader::OpenBrowser)), QStringList({path}));
}

TEST_F(FixtureLibraryTest, SavePanelRebuildReadsNothingWhileNamesArePublished)
{
    FixtureLibrary::rebuild(Reader::SavePanel);
    // The first rebuild published the names, and for the save panel those are enough, so nothing
    // is read. Once they are removed, the next rebuild has to read again.
    EXPECT_FALSE(FixtureLibrary::rebuild(Reader::SavePanel).read);
    FixtureLibrary::removePublishedNames();
    EXPECT_TRUE(FixtureLibrary::rebuild(Reader::SavePanel).read);
}

TEST_F(FixtureLibraryTest, RescanSkipsHostileFilesAndFilesNamelessPresetsUnderUnknown)
{
    const QString folder = FixtureLibrary::userFixtureFolder();
    // Has the right extension but unreadable content, so it must be skipped on parsing and not
    // stop the scan.
    writeBytes(folder + "/garbage.qtxfixture", "bplist00 not really");
    writeBytes(folder + "/.DS_Store", "x");
    auto nameless = std::make_shared<KVDMXFixturePreset>();
    // No value at all, as opposed to an empty name. Both missing names are filed under "Unknown",
    // in the listing and in the index.
    nameless->setManufacturerName(std::nullopt);
    nameless->setModelName(std::nullopt);
    ASSERT_TRUE(KVDMXFixturePreset::writeFile(nameless, folder + "/nameless.qtxfixture"));

    const FixtureLibrary::Listing listing = FixtureLibrary::rebuild(Reader::OpenBrowser);

    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(listing.entries[0].manufacturer, "Unknown");
    EXPECT_EQ(listing.entries[0].model, "Unknown");
    EXPECT_TRUE(userIndex().contains("Unknown"));
}

TEST_F(FixtureLibraryTest, TypedNamesStayPlainFileNamesInTheFixturesFolder)
{
    const QString folder = FixtureLibrary::userFixtureFolder();
    // Slashes and backslashes become dashes, leading dots are dropped and null characters vanish,
    // while dots further in stay. For "..\..\etc" this gives "..-..-etc" and then "-..-etc". An
    // ordinary name with a space is left unchanged.
    const struct {
        QString typed;
        QString fileName;
    } cases[] = {
        {"../x", "-x.qtxfixture"},
        {"a/b", "a-b.qtxfixture"},
        {"..\\..\\etc", "-..-etc.qtxfixture"},
        {".hidden", "hidden.qtxfixture"},
        {QString("nul") + QChar(0) + "led", "nulled.qtxfixture"},
        {"Fixture 1", "Fixture 1.qtxfixture"},
    };
    for (const auto& c : cases) {
        const std::optional<QString> path = FixtureLibrary::pathForFixtureName(c.typed);
        ASSERT_TRUE(path) << c.typed.toStdString();
        EXPECT_EQ(*path, folder + "/" + c.fileName);
    }
    // Nothing is left of these names once dots, spaces and null characters are gone, so there is
    // no path and the caller has to handle the absent result.
    for (const QString& typed : {QString(), QString(".."), QString(" . "), QString(QChar(0))})
        EXPECT_FALSE(FixtureLibrary::pathForFixtureName(typed));

    // Repeats the check with a real save: the file must land directly in the fixtures folder and
    // not in its parent.
    const QString path = save("../x", preset("Velmora", "Spot"));
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(FixtureLibraryTest, DeleteRemovesTheEntriesOfUserFixturesOnlyAndKeepsTheFile)
{
    FixtureLibrary::rebuild(Reader::OpenBrowser);
    const QString path = save("Wash", preset("Velmora", "Wash"));
    const QString factory = QDir(TestHome::path()).filePath("bundle/Factory Fixtures/Q/W/wash.qtxfixture");
    writeBytes(factory, "x");
    PostRecorder deleted(FixtureNotification::FixturePresetDeleted);

    // A factory fixture is refused: the call returns false, the file stays and no notification is
    // posted.
    EXPECT_FALSE(FixtureLibrary::deleteUserFixture({factory, "Q", "W", "Factory"}));
    EXPECT_TRUE(QFileInfo::exists(factory));
    EXPECT_TRUE(deleted.posts.empty());

    EXPECT_TRUE(FixtureLibrary::deleteUserFixture({path, "Velmora", "Wash", "User"}));
    EXPECT_TRUE(QFileInfo::exists(path)) << "a rescan lists it again";
    // The manufacturer and model held nothing else, so they disappear with the entry and do not
    // remain as empty groups.
    EXPECT_EQ(userIndex(), QVariantMap());
    EXPECT_EQ(deleted.posts.size(), 1u);
}
