/*
 * Derives the project lists from the folder's contents on each call and keeps no state, so a
 * changed folder shows at the next call. Names travel without their extension, and pathOf turns
 * them back into paths.
 */
#include "sharing/ProjectList.h"

#include "sharing/ProjectName.h"
#include "show/ProjectFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kDSStore = QStringLiteral(".DS_Store");
} // namespace

QStringList ProjectList::projectNames(const QString& folder)
{
    const QString suffix = "." + QString(ProjectFile::kFileExtension);
    QStringList names;
    for (const QString& entry : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        // The length test drops a file called just ".ostrella", which would give an empty name;
        // "Show.ostrella" gives "Show".
        if (entry != kDSStore && entry.endsWith(suffix) && entry.size() > suffix.size())
            names.append(entry.chopped(suffix.size()));
    }
    return names;
}

QStringList ProjectList::savedProjectNames(const QString& folder)
{
    QStringList names = projectNames(folder);
    names.removeAll(ProjectFile::kAutosaveName);
    return names;
}

bool ProjectList::hasAutosave(const QString& folder)
{
    return QFileInfo::exists(pathOf(folder, ProjectFile::kAutosaveName));
}

QString ProjectList::pathOf(const QString& folder, const QString& name)
{
    return folder + "/" + ProjectName::fileName(name);
}

QStringList ProjectList::filtered(const QStringList& names, const QString& searchText)
{
    return searchText.isEmpty() ? names : names.filter(searchText, Qt::CaseInsensitive);
}

QString ProjectList::dateText(const QDateTime& written, const QDateTime& now)
{
    // Calendar days in local time are compared, not elapsed hours: a file written at 23:50 and
    // seen at 00:10 reads "Yesterday" after twenty minutes.
    const QDate day = written.toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    if (day == today)
        return kToday;
    if (day == today.addDays(-1))
        return kYesterday;
    return day.toString(kDateFormat);
}

QString ProjectList::dateTextOfFile(const QString& path, const QDateTime& now)
{
    const QFileInfo file(path);
    return file.exists() ? dateText(file.lastModified(), now) : QString();
}
