/*
 * Answers each level of the browser by scanning one flat list of index entries that is set at
 * construction and not changed by the queries. Manufacturers and models are reduced to distinct
 * names and sorted, while file queries return whole entries with their paths.
 */
#include "patch/FixtureBrowserModel.h"

#include <QFileInfo>

#include <algorithm>

namespace {
void appendOnce(QStringList& list, const QString& name)
{
    // The comparison is exact, so "Acme" and "ACME" stay two names.
    if (!list.contains(name))
        list << name;
}

QStringList sortedCaseInsensitively(QStringList list)
{
    // Names that differ only in case compare equal here; the stable sort keeps them in index
    // order, so the list does not change between calls.
    std::stable_sort(list.begin(), list.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return list;
}
} // namespace

FixtureBrowserModel::FixtureBrowserModel(std::vector<FixtureIndexEntry> entries)
    : entries_(std::move(entries))
{
}

QStringList FixtureBrowserModel::manufacturers() const
{
    QStringList names;
    for (const FixtureIndexEntry& entry : entries_)
        appendOnce(names, entry.manufacturer);
    return sortedCaseInsensitively(names);
}

QStringList FixtureBrowserModel::models(const QString& manufacturer) const
{
    QStringList names;
    for (const FixtureIndexEntry& entry : entries_) {
        if (entry.manufacturer == manufacturer)
            appendOnce(names, entry.model);
    }
    return sortedCaseInsensitively(names);
}

std::vector<FixtureIndexEntry> FixtureBrowserModel::fixtures(const QString& manufacturer, const QString& model) const
{
    std::vector<FixtureIndexEntry> found;
    std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(found),
        [&](const FixtureIndexEntry& entry) { return entry.manufacturer == manufacturer && entry.model == model; });
    return found;
}

std::vector<FixtureIndexEntry> FixtureBrowserModel::search(const QString& text) const
{
    std::vector<FixtureIndexEntry> found;
    // Every string contains the empty one, so without this check an empty search would return the
    // whole library.
    if (text.isEmpty())
        return found;
    std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(found), [&](const FixtureIndexEntry& entry) {
        return entry.manufacturer.contains(text, Qt::CaseInsensitive)
            || entry.model.contains(text, Qt::CaseInsensitive);
    });
    std::stable_sort(found.begin(), found.end(), [](const FixtureIndexEntry& a, const FixtureIndexEntry& b) {
        return a.path.compare(b.path, Qt::CaseInsensitive) < 0;
    });
    return found;
}

QString FixtureBrowserModel::fileTitle(const QString& path)
{
    // Only the last suffix goes: "a/Spot.v2.ext" becomes "Spot.v2".
    return QFileInfo(path).completeBaseName();
}
