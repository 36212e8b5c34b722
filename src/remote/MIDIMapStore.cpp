/*
 * Holds the maps in use and keeps them in step with the selected map file. The setting names the
 * file; loading swaps in what it contains, and saving writes the current maps back to it.
 * Whole-map changes go through replaceMaps, which tells the registered handler when the
 * stack-fader map becomes another object. Because saves go to whatever the setting names at that
 * moment, the setting and the maps in memory have to change together.
 */
#include "remote/MIDIMapStore.h"

#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/Folders.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "remote/MIDIMapFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString MIDIMapStore::selectedMapKey = QStringLiteral("SelectedMIDIMap");
const QString MIDIMapStore::defaultMapName = QStringLiteral("Default");

namespace {

const QString kDefaultMapFileName = QStringLiteral("Default.midimap");
const QString kMasterDefaultMapFileName = QStringLiteral("MasterDefault.midimap");
const QString kMapFileExtension = QStringLiteral(".midimap");

std::optional<QString> selectedMapName()
{
    return UserDefaults::standard().stringForKey(MIDIMapStore::selectedMapKey);
}

} // namespace

QString MIDIMapStore::mapsFolder()
{
    return DataHome::standard().midiMaps();
}

QString MIDIMapStore::defaultMapPath()
{
    return QDir(mapsFolder()).filePath(kDefaultMapFileName);
}

// The suffix test is case-sensitive: "Show.midimap" passes, "Show.MIDIMAP" does not. A bare
// ".midimap" fails on its leading dot.
bool MIDIMapStore::isMapFileName(const QString& name)
{
    return name.endsWith(kMapFileExtension) && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

std::optional<QString> MIDIMapStore::customMapPath(const QString& fileName)
{
    if (!isMapFileName(fileName)) {
        Log::warning("MIDI maps: \"%s\" is no map file name; no map file is used for it", qUtf8Printable(fileName));
        return std::nullopt;
    }
    return QDir(Folders::documents()).filePath(fileName);
}

std::optional<QString> MIDIMapStore::selectedMapPath()
{
    const auto name = selectedMapName();
    if (!name)
        return std::nullopt;
    // "Default" has no extension and customMapPath would refuse it, so it is tested first. A
    // custom "Default.midimap" is a different file, in the documents folder.
    if (*name == defaultMapName)
        return defaultMapPath();
    return customMapPath(*name);
}

void MIDIMapStore::createSaveDefaultMIDIMap()
{
    if (!QFileInfo::exists(mapsFolder()))
        Log::info(Folders::ensureFolder(mapsFolder()) ? "Created midi map folder" : "Failed creating midi map folder");
    // An existing default map is left alone, as it may hold learned assignments; only the master
    // copy is rewritten each time.
    if (!QFileInfo::exists(defaultMapPath()))
        MIDIMapFile::write(defaultMapPath(), maps_);
    MIDIMapFile::write(QDir(mapsFolder()).filePath(kMasterDefaultMapFileName), maps_);
}

bool MIDIMapStore::saveDefaultMIDIMap()
{
    Folders::ensureFolder(mapsFolder());
    return MIDIMapFile::write(defaultMapPath(), maps_);
}

bool MIDIMapStore::saveMIDIMap(const QString& fileName)
{
    const auto path = customMapPath(fileName);
    return path && MIDIMapFile::write(*path, maps_);
}

void MIDIMapStore::updateSelectedMIDIMap()
{
    const auto name = selectedMapName();
    // An unset setting is not equal to the default name, so with no map selected neither branch
    // runs and nothing is written.
    if (name == defaultMapName)
        saveDefaultMIDIMap();
    else if (name)
        saveMIDIMap(*name);
}

bool MIDIMapStore::createNewMIDIMap(const QString& path)
{
    const QFileInfo file(path);
    // Both folders are cleaned before the comparison, so "." or ".." parts in the path do not
    // cause a refusal. The comparison is textual and does not resolve symbolic links.
    if (!isMapFileName(file.fileName())
        || QDir::cleanPath(file.absolutePath()) != QDir::cleanPath(Folders::documents())) {
        Log::warning(
            "MIDI maps: a new map must be a map file in the documents folder, not \"%s\"", qUtf8Printable(path));
        return false;
    }
    // The maps in use are emptied only with the new file in place: emptied while the old map
    // stays selected, they would be written over it at the next save.
    const bool written = MIDIMapFile::write(path, MIDIMaps());
    if (written) {
        replaceMaps(MIDIMaps());
        UserDefaults::standard().setString(selectedMapKey, file.fileName());
    }
    // Posted after a failed write too, but not after the refusal above.
    NotificationCenter::defaultCenter().post(reloadMapListNotification);
    return written;
}

void MIDIMapStore::resetDefaultMIDIMap()
{
    UserDefaults::standard().setString(selectedMapKey, defaultMapName);
    // The maps must be emptied before the save, or the old assignments would be written to the
    // default file. This makes new map objects, so the notification hands over the new globals
    // map; a holder of the old one would no longer see changes.
    replaceMaps(MIDIMaps());
    saveDefaultMIDIMap();
    NotificationCenter::defaultCenter().post(reloadGlobalMapTableNotification, maps_.globals);
}

bool MIDIMapStore::loadSelectedMIDIMap()
{
    const auto path = selectedMapPath();
    const auto contents = path ? MIDIMapFile::read(*path) : std::nullopt;
    if (!contents) {
        // A missing file has nothing to keep, and a refused name gives no path, so neither is
        // moved aside. A file above the size limit counts as unreadable and is.
        if (path && QFileInfo::exists(*path))
            setAsideUnreadable(*path);
        return false;
    }
    MIDIMaps maps = contents->maps;
    // This shares the current object instead of copying it, so replaceMaps sees the same pointer
    // and does not call the handler.
    if (!contents->hasPlayFaders)
        maps.playFaders = maps_.playFaders;
    replaceMaps(std::move(maps));
    Log::info(
        "loaded %s midi map %s", selectedMapName() == defaultMapName ? "default" : "custom", qUtf8Printable(*path));
    return true;
}

// The maps are written back to the selected file later; the unreadable one is kept.
void MIDIMapStore::setAsideUnreadable(const QString& path)
{
    const QString aside = DamagedFile::asidePath(path);
    // QFile::rename does not overwrite, so a file already at the aside path makes it fail and
    // leaves the unreadable one where it was.
    if (QFile::rename(path, aside))
        Log::warning(
            "MIDI maps: \"%s\" cannot be read; it is kept as \"%s\" and the maps in use are written in its place",
            qUtf8Printable(path), qUtf8Printable(aside));
    else
        Log::warning(
            "MIDI maps: \"%s\" cannot be read, nor moved aside; the maps in use will replace it", qUtf8Printable(path));
}

void MIDIMapStore::replaceMaps(MIDIMaps maps)
{
    // Compares the pointers, not the contents: a new map counts as replaced even if both are
    // empty. This has to happen before the move overwrites the old pointer.
    const bool playFadersReplaced = maps.playFaders != maps_.playFaders;
    maps_ = std::move(maps);
    if (playFadersReplaced && playFadersReplaced_)
        playFadersReplaced_(maps_.playFaders);
}
