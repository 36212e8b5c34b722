#pragma once

#include "show/FixturePresetIndex.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class KVDMXFixturePreset;

// The fixture library on disk: the factory fixtures in the bundle, the operator's own in the
// user fixture folder, the two indexes that list them and the manufacturer and model names
// published for the choosers. Main thread only.
class FixtureLibrary {
public:
    static constexpr char kSaveMarkerKey[] = "SaveFixturesDirectory";
    static constexpr char kOpenMarkerKey[] = "OpenFixturesDirectory";
    static constexpr char kPresetManufacturersKey[] = "PresetMfgrs";
    static constexpr char kPresetModelsKey[] = "PresetModels";
    // The name a preset without manufacturer or model is filed under.
    static constexpr char kUnknownName[] = "Unknown";

    // Which screen rebuilds: each keeps its own marker, and only the save panel may skip
    // reading when nothing has changed.
    enum class Reader { SavePanel, OpenBrowser };
    struct Listing {
        bool read = false;
        QStringList manufacturers;
        QStringList models;
        std::vector<FixtureIndexEntry> entries;
    };

    enum class SaveOutcome { Saved, Exists, Failed };

    static QString userFixtureFolder();
    static QString userIndexPath();
    static QString factoryFixtureFolder();

    // Reads the factory index and the user index when it can be trusted (same application
    // folder as this reader's last rebuild), else rescans the user fixture folder and writes a
    // new user index; publishes the names it met. The save panel's rebuild reads nothing when
    // the names are published and the application folder is unchanged.
    static Listing rebuild(Reader reader);
    static void removePublishedNames();

    // The file a typed fixture name is saved in: separators become "-", control characters
    // and leading dots and blanks go, so the file always lies in the user fixture folder.
    // Nothing when no name is left.
    static std::optional<QString> pathForFixtureName(const QString& typedName);
    // Writes a new fixture file unless one of that path exists (Exists: ask first). Files it
    // in the user index when the index exists and posts "FixturePresetAdded" on success.
    // Failed gives the reason in `error`.
    static SaveOutcome saveNew(
        const std::shared_ptr<KVDMXFixturePreset>& preset, const QString& path, QString* error = nullptr);
    // Replaces the file and moves its index entry to the preset's names.
    static SaveOutcome overwrite(
        const std::shared_ptr<KVDMXFixturePreset>& preset, const QString& path, QString* error = nullptr);
    // Files a fixture that arrived in the user fixture folder; always posts "FixturePresetAdded".
    static void addToUserPresetList(const QString& path);

    // A user fixture is one that lies in the user fixture folder; factory fixtures never do.
    static bool isUserFixture(const QString& path);
    // Removes a user fixture's index entries, then posts "FixtureDelete" and
    // "FixturePresetDeleted". The file stays in the user fixture folder, where a rescan finds
    // it again. False, with nothing changed, for any other file.
    static bool deleteUserFixture(const FixtureIndexEntry& entry);

    // A preset's manufacturer and model, "Unknown" for a missing one.
    static QString manufacturerOf(const KVDMXFixturePreset& preset);
    static QString modelOf(const KVDMXFixturePreset& preset);
};
