#pragma once

#include "show/FixturePresetIndex.h"

#include <QString>
#include <QStringList>

#include <vector>

// What the open fixture browser lists, built from one rebuild of the library: manufacturers,
// each manufacturer's models, the files of one manufacturer and model, and search results.
// Names compare exactly; lists show sorted without regard to case.
class FixtureBrowserModel {
public:
    FixtureBrowserModel() = default;
    explicit FixtureBrowserModel(std::vector<FixtureIndexEntry> entries);

    QStringList manufacturers() const;
    QStringList models(const QString& manufacturer) const;
    // The paths of one manufacturer's model, in index order (a path listed twice shows twice).
    std::vector<FixtureIndexEntry> fixtures(const QString& manufacturer, const QString& model) const;
    // Entries whose manufacturer or model holds the text, ignoring case, ordered by path.
    std::vector<FixtureIndexEntry> search(const QString& text) const;

    // The text a row of files shows: the file name without folder.
    static QString fileTitle(const QString& path);

private:
    std::vector<FixtureIndexEntry> entries_;
};
