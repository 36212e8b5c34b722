/*
 * Looks a key up in the strings table that the settings name, reading a table from the bundle on
 * first use and keeping it in a cache shared by all threads. One lock covers the search, the file
 * read and the copying of the value, so threads asking for a new table together parse it once, and
 * clearCache() cannot drop it in mid-lookup.
 */
#include "platform/foundation/LocalizedStrings.h"

#include "platform/foundation/Folders.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StringsTable.h"
#include "platform/foundation/UserDefaults.h"

#include <QFile>
#include <QHash>
#include <QMutex>

const QString LocalizedStrings::tableNameKey = QStringLiteral("LocalizedTableName");
const QString LocalizedStrings::defaultTableName = QStringLiteral("Localizable");

namespace {
using Table = QHash<QString, QString>;

QMutex& cacheMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, Table>& cache()
{
    static QHash<QString, Table> tables;
    return tables;
}

Table readTable(const QString& name)
{
    const QString path = Folders::bundlePath(name + ".strings");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Log::warning(QStringLiteral("Strings table %1 not found").arg(path));
        return {};
    }
    QString error;
    const auto table = StringsTable::parse(file.readAll(), &error);
    if (!table) {
        Log::warning(QStringLiteral("Strings table %1 is damaged (%2)").arg(path, error));
        return {};
    }
    return *table;
}

// A table name is a bundle file name, never a path.
bool isPlainName(const QString& name)
{
    return !name.contains('/') && name != "." && name != "..";
}
} // namespace

QString LocalizedStrings::localizedString(const QString& key)
{
    QString name = UserDefaults::standard().stringForKey(tableNameKey).value_or(QString());
    // A name such as "../other" contains a slash and gives way to the default table.
    if (name.isEmpty() || !isPlainName(name))
        name = defaultTableName;
    QMutexLocker lock(&cacheMutex());
    auto table = cache().find(name);
    // A table that could not be read is cached as an empty one, so its warning is logged once, not
    // at every lookup, and a repaired file is seen only after clearCache().
    if (table == cache().end())
        table = cache().insert(name, readTable(name));
    return table->value(key, key);
}

void LocalizedStrings::clearCache()
{
    QMutexLocker lock(&cacheMutex());
    cache().clear();
}
