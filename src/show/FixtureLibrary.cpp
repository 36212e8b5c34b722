/*
 * Keeps three things in step: the fixture files, the user index that lists them, and the names
 * published in the settings. A rebuild takes the factory entries first, then the user entries,
 * from the index or from a rescan of the folder, and publishes the names met on the way. A typed
 * name goes through pathForFixtureName to saveNew, and overwrite serves a path that is already
 * taken. Saving writes the file first, then the index, and posts its notification last, so that a
 * listener reading the index can find the change.
 */
#include "show/FixtureLibrary.h"

#include "platform/foundation/DataHome.h"
#include "platform/foundation/Folders.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "show/FirstRunInstaller.h"
#include "show/FixtureNotifications.h"
#include "show/KVDMXFixturePreset.h"
#include "show/NotificationNames.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kUnknown = QString::fromLatin1(FixtureLibrary::kUnknownName);
const QString kFixtureExtension = QStringLiteral(".") + QString::fromLatin1(KVDMXFixturePreset::kFileExtension);

// Manufacturer and model names, each once, in the order first met.
struct NameLists {
    QStringList manufacturers;
    QStringList models;

    // The model list is flat: a model name shared by two manufacturers appears once, with nothing
    // to tell whose it is.
    void note(const FixtureIndexEntry& entry)
    {
        if (!manufacturers.contains(entry.manufacturer))
            manufacturers << entry.manufacturer;
        if (!models.contains(entry.model))
            models << entry.model;
    }
};

// With one marker per reader, a rebuild by one does not hide a moved application from the other:
// after a move the browser's rebuild updates its own marker, and the save panel still sees its old
// folder and rescans too.
QString markerKey(FixtureLibrary::Reader reader)
{
    return QString::fromLatin1(
        reader == FixtureLibrary::Reader::SavePanel ? FixtureLibrary::kSaveMarkerKey : FixtureLibrary::kOpenMarkerKey);
}

bool namesArePublished()
{
    const UserDefaults& settings = UserDefaults::standard();
    return settings.hasValue(FixtureLibrary::kPresetModelsKey)
        && settings.hasValue(FixtureLibrary::kPresetManufacturersKey);
}

// A new user index from the fixture files in the user fixture folder, written whole.
std::vector<FixtureIndexEntry> rescanUserFolder()
{
    // Starting from an empty dictionary drops the entries of files that are gone. An empty or
    // missing folder gives an empty index, which later reads as valid and saves another rescan.
    QVariantMap index;
    std::vector<FixtureIndexEntry> found;
    const QDir folder(FixtureLibrary::userFixtureFolder());
    for (const QString& item : folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QString path = folder.absoluteFilePath(item);
        // A file that does not read as a preset is left out of both the index and the result.
        const std::shared_ptr<KVDMXFixturePreset> preset = KVDMXFixturePreset::readFile(path);
        if (!preset)
            continue;
        const FixtureIndexEntry entry{path, FixtureLibrary::manufacturerOf(*preset), FixtureLibrary::modelOf(*preset),
            QString::fromLatin1(FixturePresetIndex::kUserPresetType)};
        FixturePresetIndex::addStep(index, entry.manufacturer, entry.model, entry.path);
        found.push_back(entry);
    }
    FixturePresetIndex(FixtureLibrary::userIndexPath()).write(index);
    return found;
}

// Creates the user fixture folder one level at a time, logging each attempt.
void ensureUserFixtureFolder()
{
    struct Level {
        QString path;
        const char* created;
        const char* failed;
    };
    const DataHome home = DataHome::standard();
    Folders::ensureFolder(home.applicationSupport());
    // QDir::mkdir creates no missing parents, so the levels are listed outermost first.
    const Level levels[] = {
        {home.support(), "Created app docs folder", "Failed creating app docs folder"},
        {home.fixtures(), "Created app fixtures folder", "Failed creating fixtures folder"},
    };
    for (const Level& level : levels) {
        if (QFileInfo::exists(level.path))
            continue;
        // A failure is only logged here; saveNew and overwrite learn of it from the file write
        // that follows.
        Log::info(QString::fromLatin1(QDir().mkdir(level.path) ? level.created : level.failed));
    }
}

void post(Topic<NoPayload> topic)
{
    NotificationCenter::defaultCenter().post(topic);
}
} // namespace

QString FixtureLibrary::userFixtureFolder()
{
    return DataHome::standard().fixtures();
}

QString FixtureLibrary::userIndexPath()
{
    return DataHome::standard().presetIndex();
}

QString FixtureLibrary::factoryFixtureFolder()
{
    return Folders::bundlePath(FirstRunInstaller::kFactoryFixturesFolder);
}

FixtureLibrary::Listing FixtureLibrary::rebuild(Reader reader)
{
    UserDefaults& settings = UserDefaults::standard();
    const QString now = FirstRunInstaller::current().applicationDirectory;
    // The old marker has to be read before the next line replaces it, because both tests below
    // compare it with the present folder. On a reader's first rebuild it is empty, which equals no
    // folder, so the user folder is rescanned.
    const std::optional<QString> before = settings.stringForKey(markerKey(reader));
    settings.setString(markerKey(reader), now);
    // The listing returned here has `read` false: its empty lists mean that nothing was read, not
    // that the library is empty. After removePublishedNames this test fails and the save panel
    // reads again.
    if (reader == Reader::SavePanel && namesArePublished() && before == now)
        return {};

    Listing listing;
    listing.read = true;
    NameLists names;
    const auto take = [&](const std::vector<FixtureIndexEntry>& entries) {
        for (const FixtureIndexEntry& entry : entries) {
            names.note(entry);
            listing.entries.push_back(entry);
        }
    };
    // Factory names are noted first and so lead both name lists. A missing factory index adds
    // nothing and does not stop the rebuild.
    if (const std::optional<QVariantMap> factory = FixturePresetIndex(FirstRunInstaller::factoryIndexPath()).read())
        take(FixturePresetIndex::entries(*factory));
    // An index that is missing or unreadable gives nothing here as well, and so leads to the same
    // rescan as a changed folder.
    const std::optional<QVariantMap> user = before == now ? FixturePresetIndex(userIndexPath()).read() : std::nullopt;
    take(user ? FixturePresetIndex::entries(*user) : rescanUserFolder());

    settings.setObject(kPresetModelsKey, QVariant(names.models));
    settings.setObject(kPresetManufacturersKey, QVariant(names.manufacturers));
    listing.manufacturers = names.manufacturers;
    listing.models = names.models;
    return listing;
}

void FixtureLibrary::removePublishedNames()
{
    UserDefaults& settings = UserDefaults::standard();
    settings.removeObjectForKey(kPresetModelsKey);
    settings.removeObjectForKey(kPresetManufacturersKey);
}

std::optional<QString> FixtureLibrary::pathForFixtureName(const QString& typedName)
{
    QString name;
    for (const QChar c : typedName) {
        if (c == '/' || c == '\\')
            name += '-';
        else if (!c.isNull() && c.category() != QChar::Other_Control)
            name += c;
    }
    // Runs after the replacements above, so it sees the final characters: "../Par/64" has become
    // "..-Par-64" and ends as "-Par-64". A name such as "..." ends empty and gives no path.
    while (!name.isEmpty() && (name.front() == '.' || name.front().isSpace()))
        name.remove(0, 1);
    if (name.isEmpty())
        return std::nullopt;
    return userFixtureFolder() + "/" + name + kFixtureExtension;
}

FixtureLibrary::SaveOutcome FixtureLibrary::saveNew(
    const std::shared_ptr<KVDMXFixturePreset>& preset, const QString& path, QString* error)
{
    ensureUserFixtureFolder();
    // QFileInfo::exists follows links and is false for one whose target is gone, so links are
    // tested separately and also count as taken.
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
        return SaveOutcome::Exists;
    if (!KVDMXFixturePreset::writeFile(preset, path, error)) {
        Log::info(QStringLiteral("Failed writing data to \"%1\"").arg(path));
        return SaveOutcome::Failed;
    }
    Log::info(QStringLiteral("Wrote data to \"%1\"").arg(path));
    // Without an index this adds nothing; the next rebuild that reads then rescans the folder and
    // finds the file.
    FixturePresetIndex(userIndexPath()).addEntry(manufacturerOf(*preset), modelOf(*preset), path);
    post(NotificationName::FixturePresetAdded);
    return SaveOutcome::Saved;
}

FixtureLibrary::SaveOutcome FixtureLibrary::overwrite(
    const std::shared_ptr<KVDMXFixturePreset>& preset, const QString& path, QString* error)
{
    // The old preset must be read before the file is replaced: its names are the keys under which
    // the index still lists the path. If it cannot be read, only the entry under the new names is
    // replaced.
    const std::shared_ptr<KVDMXFixturePreset> old = KVDMXFixturePreset::readFile(path);
    ensureUserFixtureFolder();
    if (!KVDMXFixturePreset::writeFile(preset, path, error))
        return SaveOutcome::Failed;
    const FixturePresetIndex index(userIndexPath());
    if (std::optional<QVariantMap> entries = index.read()) {
        if (old)
            FixturePresetIndex::removeStep(*entries, manufacturerOf(*old), modelOf(*old), path);
        // When the names are unchanged the step above has already removed the entry. When they
        // differ, this clears an entry of the same path under the new names, since addStep appends
        // without looking for one.
        FixturePresetIndex::removeStep(*entries, manufacturerOf(*preset), modelOf(*preset), path);
        FixturePresetIndex::addStep(*entries, manufacturerOf(*preset), modelOf(*preset), path);
        index.write(*entries);
    }
    post(NotificationName::FixturePresetAdded);
    return SaveOutcome::Saved;
}

void FixtureLibrary::addToUserPresetList(const QString& path)
{
    if (const std::shared_ptr<KVDMXFixturePreset> preset = KVDMXFixturePreset::readFile(path))
        FixturePresetIndex(userIndexPath()).addEntry(manufacturerOf(*preset), modelOf(*preset), path);
    post(NotificationName::FixturePresetAdded);
}

bool FixtureLibrary::isUserFixture(const QString& path)
{
    const QFileInfo file(path);
    // canonicalFilePath is empty for a folder that does not exist, and then no file qualifies.
    // Comparing canonical folders lets a path that reaches the folder through a link still match,
    // while files in subfolders do not.
    const QString folder = QFileInfo(userFixtureFolder()).canonicalFilePath();
    return !folder.isEmpty() && file.isFile() && !file.isSymLink()
        && QFileInfo(file.absolutePath()).canonicalFilePath() == folder;
}

bool FixtureLibrary::deleteUserFixture(const FixtureIndexEntry& entry)
{
    if (!isUserFixture(entry.path) || !QFileInfo(entry.path).isFile())
        return false;
    // The entry's manufacturer and model must be the keys it was listed under; they are not read
    // again from the file.
    FixturePresetIndex(userIndexPath()).removeEntries(entry.manufacturer, entry.model, entry.path);
    post(FixtureNotification::FixtureDelete);
    post(FixtureNotification::FixturePresetDeleted);
    return true;
}

QString FixtureLibrary::manufacturerOf(const KVDMXFixturePreset& preset)
{
    // A missing and an empty name are treated alike. Rescan, save and overwrite all take their
    // index keys from here and from modelOf, so a later removal looks under the same key as the
    // earlier addition.
    const QString name = preset.manufacturerName().value_or(QString());
    return name.isEmpty() ? kUnknown : name;
}

QString FixtureLibrary::modelOf(const KVDMXFixturePreset& preset)
{
    const QString name = preset.modelName().value_or(QString());
    return name.isEmpty() ? kUnknown : name;
}
