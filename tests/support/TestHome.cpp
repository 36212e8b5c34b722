/*
 * Keeps one temporary folder for the whole process, created when its path is first asked for and
 * emptied on demand.
 */
#include "TestHome.h"

#include <QDir>
#include <QTemporaryDir>

namespace {
QTemporaryDir& folder()
{
    static QTemporaryDir dir(QDir::tempPath() + "/ostrella-test-XXXXXX");
    return dir;
}
} // namespace

QString TestHome::path()
{
    return folder().path();
}

void TestHome::reset()
{
    QDir dir(path());
    for (const QString& entry : dir.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)) {
        QFileInfo info(dir.filePath(entry));
        // A link to a folder is removed as an entry, so its target keeps its contents.
        if (info.isDir() && !info.isSymLink())
            QDir(info.filePath()).removeRecursively();
        else
            dir.remove(entry);
    }
}
