/*
 * Runs the first-run installation against a temporary bundle and a test home, then looks at the
 * files, settings and log lines it leaves behind. The fixture class points OSTRELLA_BUNDLE at the
 * bundle before each test and restores it afterwards. Tests put files into that bundle, call the
 * installer with a version and an application folder, and read back the factory index or the
 * projects folder. Several tests call the installer repeatedly, and there each call depends on
 * what the earlier ones recorded.
 */
#include "show/FirstRunInstaller.h"

#include "LogCapture.h"
#include "TestHome.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
void writeFile(const QString& path, const QByteArray& bytes)
{
    // Opening a file for writing does not create its folders, so they have to be made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed assertion leaves only this helper; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so callers cannot tell a missing file from an empty
// one by the result.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A bundle of its own for each test, with the given files (relative path -> content).
class Installs : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
        // Kept before the variable is overwritten, because TearDown has no other way to put it
        // back.
        previousBundle_ = qgetenv("OSTRELLA_BUNDLE");
        qputenv("OSTRELLA_BUNDLE", bundle_.path().toUtf8());
    }
    void TearDown() override { qputenv("OSTRELLA_BUNDLE", previousBundle_); }

    void addToBundle(const QString& relativePath, const QByteArray& content = "x")
    {
        writeFile(bundle_.filePath(relativePath), content);
    }
    QString bundlePath(const QString& relativePath) const
    {
        // Made absolute to match the paths the index stores.
        return QFileInfo(bundle_.filePath(relativePath)).absoluteFilePath();
    }
    FirstRunInstaller::Installation installation(const QString& version = "2.1") const
    {
        return {version, bundle_.path()};
    }
    static QVariantMap index()
    {
        // A missing or unparsable index gives an empty map, so a test fails on its expectations
        // and not on a bad access.
        return PropertyList::parse(readFile(FirstRunInstaller::factoryIndexPath())).value_or(QVariant()).toMap();
    }

    // The test framework builds a new fixture object for each test, so each gets its own folder,
    // which is deleted with the object.
    QTemporaryDir bundle_;
    QByteArray previousBundle_;
};
} // namespace

TEST_F(Installs, FactoryIndexFilesEachFixtureUnderItsManufacturerAndModel)
{
    addToBundle("Factory Fixtures/Maker/Model A/one.qtxfixture");
    addToBundle("Factory Fixtures/Maker/Model A/two.qtxfixture");
    addToBundle("Factory Fixtures/Maker/Model B/three.qtxfixture");
    addToBundle("Factory Fixtures/Maker/Model B/notes.txt");
    addToBundle("Factory Fixtures/Maker/Model B/upper.QTXFIXTURE");

    FirstRunInstaller::installIfNeeded(installation());

    const QVariantMap makers = index();
    ASSERT_EQ(makers.keys(), QStringList{"Maker"});
    const QVariantMap models = makers["Maker"].toMap();
    ASSERT_EQ(models.keys(), (QStringList{"Model A", "Model B"}));
    const QVariantList modelA = models["Model A"].toList();
    // Needed before the list is read by position. The order counts as well: one.qtxfixture is
    // expected ahead of two.qtxfixture.
    ASSERT_EQ(modelA.size(), 2);
    EXPECT_EQ(modelA[0].toMap(),
        (QVariantMap{{"Name", bundlePath("Factory Fixtures/Maker/Model A/one.qtxfixture")}, {"Manufacturer", "Maker"},
            {"Model", "Model A"}, {"PresetType", "Factory"}}));
    EXPECT_EQ(modelA[1].toMap()["Name"], bundlePath("Factory Fixtures/Maker/Model A/two.qtxfixture"));
    // Model B has three files but one entry: the text file and the file with the upper-case
    // extension are both passed over.
    EXPECT_EQ(models["Model B"].toList().size(), 1);
    // Written as an XML property list, as the fixture screens expect.
    EXPECT_TRUE(readFile(FirstRunInstaller::factoryIndexPath()).startsWith("<?xml"));
}

// On a home without a library folder, the folders are made from the outside in, each said once
// in the log, and the index lands in the new library folder.
TEST_F(Installs, TheLibraryFoldersAreMadeInOrderAndSaidInTheLog)
{
    addToBundle("Factory Fixtures/Maker/Model/one.qtxfixture");
    const DataHome home = DataHome::standard();
    // Removes the folders so that the installer has to make them all; the second half of the test
    // then covers the case where they exist.
    ASSERT_TRUE(QDir(home.library()).removeRecursively());
    LogCapture log;

    FirstRunInstaller::copyFactoryFixtures();

    const QStringList expected{"Created library folder", "Created app support folder", "Created app docs folder",
        "Created user docs folder", "Created wysiwyg folder", "Created images refs folder",
        "Created images thumbs refs folder", "Created app fixtures folder"};
    QStringList said;
    // Matches are collected in log order with repeats kept, so comparing the lists catches a
    // missing step, a wrong order and a folder reported twice. Only the end of a line is compared,
    // which leaves room for a prefix.
    for (const QString& line : log.lines()) {
        for (const QString& step : expected) {
            if (line.endsWith(step))
                said << step;
        }
    }
    EXPECT_EQ(said, expected);
    for (const QString& folder : {home.applicationSupport(), home.supportDocuments(), home.visualiser(),
             home.images() + "/thumbnails", home.fixtures()})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_EQ(index().keys(), QStringList{"Maker"});

    log.clear();
    FirstRunInstaller::copyFactoryFixtures();
    EXPECT_TRUE(log.lines().filter("folder").isEmpty()) << "folders that exist say nothing";
}

TEST_F(Installs, IndexIsRebuiltOnlyForANewVersionAMovedBundleOrAMissingIndex)
{
    addToBundle("Factory Fixtures/Maker/Model/one.qtxfixture");
    FirstRunInstaller::installIfNeeded(installation());
    const QByteArray marker = "left alone";
    struct Case {
        const char* what;
        FirstRunInstaller::Installation next;
        bool removeIndex;
        bool rebuilt;
    };
    // The cases run in order and build on each other, since every call leaves its version and
    // folder for the next to be compared with. "same again" leaves the index alone only because
    // the case before it already used 2.2 and the other folder. Reordering them changes the
    // expected results.
    const Case cases[] = {
        {"same version and folder", installation(), false, false},
        {"new version", installation("2.2"), false, true},
        {"moved bundle", {"2.2", bundle_.path() + "/../elsewhere"}, false, true},
        {"same again", {"2.2", bundle_.path() + "/../elsewhere"}, false, false},
        {"index removed", {"2.2", bundle_.path() + "/../elsewhere"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stands in for the index so that a rebuild can be seen: if the marker is still there
        // after the call, the installer did not write the file.
        writeFile(FirstRunInstaller::factoryIndexPath(), marker);
        if (c.removeIndex)
            QFile::remove(FirstRunInstaller::factoryIndexPath());
        FirstRunInstaller::installIfNeeded(c.next);
        EXPECT_EQ(readFile(FirstRunInstaller::factoryIndexPath()) != marker, c.rebuilt);
        // The setting must name the current application folder after each call, whether or not the
        // index was rebuilt.
        EXPECT_EQ(
            UserDefaults::standard().stringForKey(FirstRunInstaller::kAppDirectoryKey), c.next.applicationDirectory);
    }
}

TEST_F(Installs, ExampleProjectsAreCopiedOncePerVersionAndNeverOverwritten)
{
    addToBundle("Example Projects/Rig.ostrella", "bundled rig");
    addToBundle("Example Projects/More/Deep.ostrella", "bundled deep");
    addToBundle("Example Projects/Readme.txt");
    const QString projects = FirstRunInstaller::projectsFolder();

    FirstRunInstaller::installIfNeeded(installation());
    EXPECT_EQ(readFile(projects + "/Rig.ostrella"), "bundled rig");
    EXPECT_EQ(readFile(projects + "/More/Deep.ostrella"), "bundled deep");
    EXPECT_FALSE(QFile::exists(projects + "/Readme.txt"));

    // Sets up two different changes, an edited project and a deleted one. The same version touches
    // neither. Version 3.0 brings back the deleted file but leaves the edited one, because copying
    // skips files that exist.
    writeFile(projects + "/Rig.ostrella", "edited by the operator");
    QFile::remove(projects + "/More/Deep.ostrella");
    FirstRunInstaller::installIfNeeded(installation());
    EXPECT_FALSE(QFile::exists(projects + "/More/Deep.ostrella")) << "same version installs nothing";
    FirstRunInstaller::installIfNeeded(installation("3.0"));
    EXPECT_EQ(readFile(projects + "/Rig.ostrella"), "edited by the operator");
    EXPECT_EQ(readFile(projects + "/More/Deep.ostrella"), "bundled deep");
}
