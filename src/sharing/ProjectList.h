#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The saved projects as the save and open screens list them: the names (without extension)
// of the ".ostrella" files in the projects folder, the autosave among them; a search text
// that narrows them; and the day each was last written.
class ProjectList {
public:
    static constexpr QLatin1String kToday{"Today"};
    static constexpr QLatin1String kYesterday{"Yesterday"};
    static constexpr QLatin1String kDateFormat{"MM/dd/yyyy"};

    // A missing or unreadable folder gives an empty list.
    static QStringList projectNames(const QString& folder);
    // The projects saved by name: all of them but the autosave.
    static QStringList savedProjectNames(const QString& folder);
    static bool hasAutosave(const QString& folder);
    // "folder/name.ostrella".
    static QString pathOf(const QString& folder, const QString& name);
    // The names containing the search text, ignoring letter case; all of them for an empty text.
    static QStringList filtered(const QStringList& names, const QString& searchText);
    // "Today", "Yesterday" or the date, for a file written at `written` seen at `now`.
    static QString dateText(const QDateTime& written, const QDateTime& now);
    // The same for a file on disk; empty when it can no longer be read.
    static QString dateTextOfFile(const QString& path, const QDateTime& now);
};
