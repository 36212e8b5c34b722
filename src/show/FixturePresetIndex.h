#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

// One fixture file as an index lists it.
struct FixtureIndexEntry {
    QString path;
    QString manufacturer;
    QString model;
    QString presetType;
};

// A fixture index file: manufacturer -> model -> entries, each naming a fixture file by its
// absolute path. The file is an XML property list, always written whole and atomically. Only
// an existing index that reads as a dictionary is changed in place.
class FixturePresetIndex {
public:
    static constexpr char kNameKey[] = "Name";
    static constexpr char kManufacturerKey[] = "Manufacturer";
    static constexpr char kModelKey[] = "Model";
    static constexpr char kPresetTypeKey[] = "PresetType";
    static constexpr char kUserPresetType[] = "User";

    explicit FixturePresetIndex(QString path);

    // Removes the entries of `filePath` under the manufacturer and model, dropping keys left
    // empty. False when the index does not exist, cannot be read or cannot be written.
    bool removeEntries(const QString& manufacturer, const QString& model, const QString& filePath) const;
    // Replaces the entries of `filePath` under the manufacturer and model by one user entry,
    // so that a path is listed once there however often it is added.
    bool addEntry(const QString& manufacturer, const QString& model, const QString& filePath) const;

    // The index as a dictionary, or nothing when the file is missing or is not one.
    std::optional<QVariantMap> read() const;
    bool write(const QVariantMap& index) const;

    static void addStep(QVariantMap& index, const QString& manufacturer, const QString& model, const QString& filePath);
    static void removeStep(
        QVariantMap& index, const QString& manufacturer, const QString& model, const QString& filePath);
    // Every entry that has a path, manufacturer by manufacturer, model by model.
    static std::vector<FixtureIndexEntry> entries(const QVariantMap& index);

private:
    const QString path_;
};
