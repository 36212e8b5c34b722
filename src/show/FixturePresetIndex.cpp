/*
 * Reads, changes and writes one index file. The static steps work on a dictionary in memory, and
 * the member functions wrap them in a read and a full write, so a caller with several changes can
 * apply the steps itself and write once. Nothing is cached between calls: each one starts from the
 * file as it is on disk.
 */
#include "show/FixturePresetIndex.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/PropertyList.h"

#include <QFile>

namespace {
const QString kNameKey = QString::fromLatin1(FixturePresetIndex::kNameKey);
const QString kManufacturerKey = QString::fromLatin1(FixturePresetIndex::kManufacturerKey);
const QString kModelKey = QString::fromLatin1(FixturePresetIndex::kModelKey);
const QString kPresetTypeKey = QString::fromLatin1(FixturePresetIndex::kPresetTypeKey);
} // namespace

FixturePresetIndex::FixturePresetIndex(QString path)
    : path_(std::move(path))
{
}

std::optional<QVariantMap> FixturePresetIndex::read() const
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<QVariant> value = PropertyList::parse(file.readAll());
    // A property list may also hold an array or a plain value at its root, which counts as no
    // index.
    if (!value || value->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value->toMap();
}

bool FixturePresetIndex::write(const QVariantMap& index) const
{
    return AtomicFile::writeAtomically(path_, PropertyList::serialize(index, PropertyList::Format::Xml));
}

void FixturePresetIndex::removeStep(
    QVariantMap& index, const QString& manufacturer, const QString& model, const QString& filePath)
{
    if (!index.contains(manufacturer))
        return;
    // toMap and toList return copies, so changed lists and maps have to be stored back level by
    // level.
    QVariantMap models = index.value(manufacturer).toMap();
    if (models.contains(model)) {
        QVariantList list = models.value(model).toList();
        // Paths are compared as exact text, so the same file spelled differently is not matched.
        list.removeIf([&](const QVariant& entry) { return entry.toMap().value(kNameKey).toString() == filePath; });
        if (list.isEmpty())
            models.remove(model);
        else
            models[model] = list;
    }
    if (models.isEmpty())
        index.remove(manufacturer);
    else
        index[manufacturer] = models;
}

void FixturePresetIndex::addStep(
    QVariantMap& index, const QString& manufacturer, const QString& model, const QString& filePath)
{
    QVariantMap models = index.value(manufacturer).toMap();
    QVariantList list = models.value(model).toList();
    // Appends without checking for duplicates; a caller that may add a path twice must run
    // removeStep first.
    list << QVariantMap{{kNameKey, filePath}, {kManufacturerKey, manufacturer}, {kModelKey, model},
        {kPresetTypeKey, QString::fromLatin1(kUserPresetType)}};
    models[model] = list;
    index[manufacturer] = models;
}

bool FixturePresetIndex::removeEntries(const QString& manufacturer, const QString& model, const QString& filePath) const
{
    std::optional<QVariantMap> index = read();
    if (!index)
        return false;
    removeStep(*index, manufacturer, model, filePath);
    return write(*index);
}

bool FixturePresetIndex::addEntry(const QString& manufacturer, const QString& model, const QString& filePath) const
{
    std::optional<QVariantMap> index = read();
    // No index is created here: one holding only this entry would look complete to
    // FixtureLibrary::rebuild, and the other files in the folder would go unlisted.
    if (!index)
        return false;
    removeStep(*index, manufacturer, model, filePath);
    addStep(*index, manufacturer, model, filePath);
    return write(*index);
}

std::vector<FixtureIndexEntry> FixturePresetIndex::entries(const QVariantMap& index)
{
    std::vector<FixtureIndexEntry> found;
    // Manufacturer and model come from the dictionary keys, not from the copies inside each entry,
    // so the results fit removeEntries. The map is sorted, so they come in key order.
    for (auto manufacturer = index.cbegin(); manufacturer != index.cend(); ++manufacturer) {
        const QVariantMap models = manufacturer.value().toMap();
        for (auto model = models.cbegin(); model != models.cend(); ++model) {
            for (const QVariant& item : model.value().toList()) {
                const QVariantMap entry = item.toMap();
                const QString path = entry.value(kNameKey).toString();
                // An item of another shape converts to an empty map, has no path and is skipped
                // here.
                if (!path.isEmpty())
                    found.push_back({path, manufacturer.key(), model.key(), entry.value(kPresetTypeKey).toString()});
            }
        }
    }
    return found;
}
