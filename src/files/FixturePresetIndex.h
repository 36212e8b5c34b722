#pragma once

#include <QString>

// The user fixture index (manufacturer -> model -> entries, each with the file's path). Only
// an existing index that reads as a dictionary is changed; it is written back atomically.
class FixturePresetIndex {
public:
    explicit FixturePresetIndex(QString path);

    // Removes the entries of `filePath` under the manufacturer and model, dropping keys left
    // empty. False when the index does not exist, cannot be read or cannot be written.
    bool removeEntries(const QString& manufacturer, const QString& model, const QString& filePath) const;
    // Replaces the entries of `filePath` under the manufacturer and model by one user entry.
    bool addEntry(const QString& manufacturer, const QString& model, const QString& filePath) const;

private:
    const QString path_;
};
