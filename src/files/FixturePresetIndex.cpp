/*
 * Edits a property list on disk by reading it whole, changing a copy in memory and writing the
 * copy back. Both public methods pass through withoutEntries(), so adding a path that is already
 * listed leaves one entry, not two. Nothing is cached between calls.
 */
#include "files/FixturePresetIndex.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/PropertyList.h"

#include <QFile>
#include <QVariantMap>

#include <optional>

namespace {
const QString kNameKey = QStringLiteral("Name");
const QString kManufacturerKey = QStringLiteral("Manufacturer");
const QString kModelKey = QStringLiteral("Model");
const QString kPresetTypeKey = QStringLiteral("PresetType");
const QString kUserPresetType = QStringLiteral("User");

// Gives nullopt for a file that cannot be opened, does not parse or has something other than a
// dictionary at its root. Callers then stop before writing, so such a file keeps its content.
std::optional<QVariantMap> readIndex(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<QVariant> value = PropertyList::parse(file.readAll());
    if (!value || value->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value->toMap();
}

// The index without the entries of `filePath` under manufacturer and model.
QVariantMap withoutEntries(QVariantMap index, const QString& manufacturer, const QString& model, const QString& filePath)
{
    // An unknown manufacturer or model yields an empty container here, and the removals below then
    // change nothing.
    QVariantMap models = index.value(manufacturer).toMap();
    QVariantList entries = models.value(model).toList();
    entries.removeIf([&](const QVariant& entry) { return entry.toMap().value(kNameKey).toString() == filePath; });
    if (entries.isEmpty())
        models.remove(model);
    else
        models[model] = entries;
    // Checked after the model: if the manufacturer's one model lost its last entry, both keys go.
    if (models.isEmpty())
        index.remove(manufacturer);
    else
        index[manufacturer] = models;
    return index;
}

bool writeIndex(const QString& path, const QVariantMap& index)
{
    return AtomicFile::writeAtomically(path, PropertyList::serialize(index, PropertyList::Format::Xml));
}
} // namespace

FixturePresetIndex::FixturePresetIndex(QString path)
    : path_(std::move(path))
{
}

bool FixturePresetIndex::removeEntries(const QString& manufacturer, const QString& model, const QString& filePath) const
{
    const std::optional<QVariantMap> index = readIndex(path_);
    return index && writeIndex(path_, withoutEntries(*index, manufacturer, model, filePath));
}

bool FixturePresetIndex::addEntry(const QString& manufacturer, const QString& model, const QString& filePath) const
{
    const std::optional<QVariantMap> index = readIndex(path_);
    if (!index)
        return false;
    QVariantMap updated = withoutEntries(*index, manufacturer, model, filePath);
    QVariantMap models = updated.value(manufacturer).toMap();
    QVariantList entries = models.value(model).toList();
    entries << QVariantMap{{kNameKey, filePath}, {kManufacturerKey, manufacturer}, {kModelKey, model},
        {kPresetTypeKey, kUserPresetType}};
    // The map and list are copies, so each level must be stored back, the inner one first.
    models[model] = entries;
    updated[manufacturer] = models;
    return writeIndex(path_, updated);
}
