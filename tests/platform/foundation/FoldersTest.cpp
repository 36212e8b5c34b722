/*
 * Checks where Folders places the data root, its subfolders and the bundle, and that a folder
 * which cannot be made is reported. The places depend on environment variables, so tests that
 * change them do it through a scoped guard that puts the old values back.
 */
#include "platform/foundation/Folders.h"

#include "TestHome.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Sets an environment variable for one scope.
class ScopedEnvironment {
public:
    // The old value is saved in the initialisers, before the body changes it. A null value unsets
    // the variable, while an empty one that is not null sets it to empty.
    ScopedEnvironment(const char* name, const QByteArray& value)
        : name_(name)
        , saved_(qgetenv(name))
        , had_(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        // qgetenv alone cannot tell an unset variable from an empty one reliably, hence the
        // separate flag.
        if (had_)
            qputenv(name_, saved_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the callers pass literals.
    const char* name_;
    QByteArray saved_;
    bool had_;
};

TEST(FoldersTest, FoldersLieUnderTheDataRootAndAreCreated)
{
    TestHome::reset();
    const QString root = QDir(TestHome::path()).canonicalPath();
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {Folders::dataRoot(), root},
        {Folders::documents(), root + "/Documents"},
        {Folders::library(), root + "/Library"},
        {Folders::applicationSupport(), root + "/Library/Application Support"},
        {Folders::preferences(), root + "/Library/Preferences"},
    };
    for (const auto& folder : cases) {
        // canonicalFilePath is empty for a path that does not exist, so this also fails for a
        // folder that was not created.
        EXPECT_EQ(QFileInfo(folder.path).canonicalFilePath(), folder.expected);
        EXPECT_TRUE(QFileInfo(folder.path).isDir()) << folder.expected.toStdString();
    }
}

TEST(FoldersTest, DataRootFallsBackToTheDataHome)
{
    QTemporaryDir dataHome;
    ScopedEnvironment noHome("OSTRELLA_HOME", QByteArray());
    ScopedEnvironment xdg("XDG_DATA_HOME", dataHome.path().toUtf8());
    EXPECT_EQ(Folders::dataRoot(), QDir::cleanPath(dataHome.path() + "/Ostrella"));
}

TEST(FoldersTest, BundleComesFromTheEnvironment)
{
    QTemporaryDir bundle;
    ScopedEnvironment variable("OSTRELLA_BUNDLE", bundle.path().toUtf8());
    EXPECT_EQ(Folders::bundle(), QDir::cleanPath(bundle.path()));
    EXPECT_EQ(Folders::bundlePath("images/a.png"), QDir::cleanPath(bundle.path()) + "/images/a.png");
}

TEST(FoldersTest, FolderThatCannotBeMadeIsReported)
{
    QTemporaryDir parent;
    QFile blocker(parent.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // A regular file stands where the parent folder would have to be.
    EXPECT_FALSE(Folders::ensureFolder(parent.filePath("file/sub")));
}
} // namespace
