/*
 * Checks how files handed over from outside are sorted into folders by their extension and stored
 * under a free name. Taking a file in copies it and leaves the original, while project files found
 * in the documents folder are moved. Both routes number a name that is already taken, so an
 * existing file is not overwritten. All folders lie in a temporary directory that is removed with
 * the fixture.
 */
#include "core/ExternalFileIntake.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class ExternalFileIntakeTest : public ::testing::Test {
protected:
    ExternalFileIntakeTest()
    {
        // The projects folder lies inside the documents folder, so creating paths with their
        // parents makes the order here unimportant.
        for (const QString& folder : {folders_.documents, folders_.projects, folders_.fixtures, inbox_})
            QDir().mkpath(folder);
    }

    static void write(const QString& path, const QByteArray& bytes = "data")
    {
        QFile file(path);
        // A failed assertion leaves this helper but not the test that called it, which then goes
        // on and fails at its own checks.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray read(const QString& path)
    {
        QFile file(path);
        // A missing file and an empty one both give empty bytes, so the tests write some content
        // wherever the difference matters.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString handOver(const QString& name, const QByteArray& bytes)
    {
        const QString path = inbox_ + "/" + name;
        write(path, bytes);
        return path;
    }

    QTemporaryDir root_;
    ExternalFileIntake::Folders folders_{
        root_.path() + "/Documents", root_.path() + "/Documents/Ostrella", root_.path() + "/Fixtures"};
    QString inbox_ = root_.path() + "/Inbox";
    ExternalFileIntake intake_{folders_};
};

TEST_F(ExternalFileIntakeTest, EachKindGoesToItsFolderUnderAFreeName)
{
    using Kind = ExternalFileIntake::Kind;
    const struct {
        QString name;
        Kind kind;
        QString folder;
    } cases[] = {
        {"Show.ostrella", Kind::Project, folders_.projects},
        {"Spot.qtxfixture", Kind::Fixture, folders_.fixtures},
        {"Plot.pdf", Kind::Document, folders_.documents},
    };
    for (const auto& c : cases) {
        const QString stem = c.name.section('.', 0, 0);
        const QString extension = c.name.section('.', 1);
        // The same inbox file is handed over three times with the expected name as its content.
        // Show.ostrella is followed by Show-1.ostrella and Show-2.ostrella, and each copy can be
        // recognised by its bytes.
        for (const QString& expected : {c.name, stem + "-1." + extension, stem + "-2." + extension}) {
            const QString original = handOver(c.name, expected.toUtf8());
            const auto stored = intake_.takeIn(original);
            ASSERT_TRUE(stored) << expected.toStdString();
            EXPECT_EQ(stored->kind, c.kind);
            EXPECT_EQ(stored->path, c.folder + "/" + expected);
            EXPECT_EQ(read(stored->path), expected.toUtf8());
            EXPECT_TRUE(QFile::exists(original)) << "the user's own file stays";
        }
    }
    // The first copy still has its first content, so the later ones did not write over it.
    EXPECT_EQ(read(folders_.projects + "/Show.ostrella"), "Show.ostrella");
}

TEST_F(ExternalFileIntakeTest, OtherFilesAreNeitherCopiedNorRemoved)
{
    // The extension is matched with its case, so "PDF" is refused, and it has to come last, so a
    // ".bak" behind the project extension is refused too.
    for (const QString name : {"Plot.PDF", "notes.txt", "Show.ostrella.bak"}) {
        const QString original = handOver(name, "x");
        EXPECT_FALSE(intake_.takeIn(original)) << name.toStdString();
        EXPECT_TRUE(QFile::exists(original));
    }
    EXPECT_FALSE(intake_.takeIn(inbox_ + "/Missing.ostrella"));
    // A folder whose name carries the right extension is still not a file to take in.
    QDir().mkpath(inbox_ + "/Folder.ostrella");
    EXPECT_FALSE(intake_.takeIn(inbox_ + "/Folder.ostrella"));
    EXPECT_TRUE(QDir(folders_.projects).isEmpty());
    // Only files are listed, because the projects folder is itself an entry of the documents
    // folder.
    EXPECT_EQ(QDir(folders_.documents).entryList(QDir::Files), QStringList());
}

TEST_F(ExternalFileIntakeTest, FreeNamesNumberTheNameTaken)
{
    write(folders_.projects + "/Show.ostrella");
    write(folders_.projects + "/Show-1.ostrella");
    EXPECT_EQ(ExternalFileIntake::freePath(folders_.projects, "Show.ostrella"), folders_.projects + "/Show-2.ostrella");
    EXPECT_EQ(ExternalFileIntake::freePath(folders_.projects, "Other.ostrella"), folders_.projects + "/Other.ostrella");
    // A free name comes back unchanged, with its inner dot, although "Show.ostrella" is taken.
    EXPECT_EQ(
        ExternalFileIntake::freePath(folders_.projects, "My.Show.ostrella"), folders_.projects + "/My.Show.ostrella");
}

TEST_F(ExternalFileIntakeTest, DroppedProjectsMoveIntoTheProjectsFolderButTheAutosaveStays)
{
    write(folders_.documents + "/Show.ostrella", "dropped");
    write(folders_.documents + "/Ostrella-Autosave.ostrella", "autosave");
    write(folders_.documents + "/Plot.pdf");
    // The same name is in use in the target folder, so the dropped project has to become
    // Show-1.ostrella and leave this content alone.
    write(folders_.projects + "/Show.ostrella", "kept");

    intake_.moveProjectsFromDocuments();

    // The dropped project is gone from here, which makes this a move and not a copy. The PDF stays
    // because this step handles projects alone.
    EXPECT_EQ(QDir(folders_.documents).entryList(QDir::Files), QStringList({"Ostrella-Autosave.ostrella", "Plot.pdf"}));
    EXPECT_EQ(read(folders_.projects + "/Show.ostrella"), "kept");
    EXPECT_EQ(read(folders_.projects + "/Show-1.ostrella"), "dropped");
}
} // namespace
