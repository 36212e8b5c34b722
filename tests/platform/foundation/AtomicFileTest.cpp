/*
 * Checks that a file is either replaced as a whole or left as it was, with an error text on
 * failure. Each test writes into a temporary folder of its own and then looks at the contents, the
 * folder listing or the permissions.
 */
#include "platform/foundation/AtomicFile.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QByteArray contents(const QString& path)
{
    QFile file(path);
    // A file that can't be opened reads as empty, just like an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AtomicFileTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Built from folder, so it must be declared after it.
    QString path = folder.filePath("settings.plist");
};

TEST_F(AtomicFileTest, WritesAndReplacesWholeFiles)
{
    QString error;
    ASSERT_TRUE(AtomicFile::writeAtomically(path, "first", &error)) << error.toStdString();
    ASSERT_TRUE(AtomicFile::writeAtomically(path, "second version", &error)) << error.toStdString();
    EXPECT_EQ(contents(path), "second version");
    // A leftover temporary file would show up as a second entry.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"settings.plist"});
}

TEST_F(AtomicFileTest, FailedWriteKeepsTheOldFileAndReports)
{
    ASSERT_TRUE(AtomicFile::writeAtomically(path, "old contents"));
    QString error;
    bool written = true;
    {
        // The limit is confined to this block, so the checks below run without it.
        FileSizeLimit limit(64);
        written = AtomicFile::writeAtomically(path, QByteArray(4096, 'x'), &error);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contents(path), "old contents");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"settings.plist"});
}

TEST_F(AtomicFileTest, MissingFolderIsReported)
{
    QString error;
    EXPECT_FALSE(AtomicFile::writeAtomically(folder.filePath("missing/file"), "data", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(AtomicFileTest, GivenPermissionsApplyToTheNewFile)
{
    ASSERT_TRUE(AtomicFile::writeAtomically(path, "public"));
    // Makes the old file readable by others, so that permissions carried over from it would be
    // noticed.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOther));
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_TRUE(AtomicFile::writeAtomically(path, "secret", nullptr, ownerOnly));
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
}
} // namespace
