/*
 * Sets one file aside twice and checks that each name DamagedFile makes is recognised as its own,
 * while the original name and near misses (no time in the stamp, an extra suffix, no extension)
 * are not.
 */
#include "platform/foundation/DamagedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(DamagedFileTest, KnowsTheNamesItGivesAndNoOthers)
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/Ostrella-Autosave.ostrella";
    const QString first = DamagedFile::asidePath(path);
    // Puts a file at the first name, so the second call finds it taken.
    QFile(first).open(QIODevice::WriteOnly);
    const QString second = DamagedFile::asidePath(path);
    EXPECT_NE(first, second);
    for (const QString& aside : {first, second})
        EXPECT_TRUE(DamagedFile::isAsideName(QFileInfo(aside).fileName())) << aside.toStdString();
    for (const char* name : {"Ostrella-Autosave.ostrella", "roof (damaged).pdf", "a (damaged 2026-12-14).ostrella",
             "a (damaged 2026-12-14 101530).ostrella.bak", "a (damaged 2026-12-14 101530)"})
        EXPECT_FALSE(DamagedFile::isAsideName(name)) << name;
}
