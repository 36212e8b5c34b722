#pragma once

#include "platform/foundation/Topic.h"
#include "remote/MIDIMaps.h"

#include <QLatin1String>
#include <QString>

#include <functional>
#include <optional>

// The console's four MIDI maps and the map files they are kept in: the default map in the
// support folder, custom maps in the documents folder, the choice between them in the setting
// "SelectedMIDIMap" ("Default" or a custom map's file name). A map name is used only when it is
// a plain file name, so every custom map stays inside the documents folder. Main thread.
class MIDIMapStore {
public:
    static const QString selectedMapKey;
    static const QString defaultMapName;
    static constexpr Topic<NoPayload> reloadMapListNotification{"ReloadMIDIMapList"};
    static constexpr Topic<std::shared_ptr<MIDIMessageMap>> reloadGlobalMapTableNotification{
        "ReloadGlobalMIDIMapTableView"};
    // Posted by whoever changes "SelectedMIDIMap"; the selected map is then loaded.
    static constexpr Topic<NoPayload> kSelectedMapDidChangeNotification{"SelectedMIDIMapDidChange"};

    using PlayFadersReplacedHandler = std::function<void(const std::shared_ptr<MIDIControlMap>&)>;

    const MIDIMaps& maps() const { return maps_; }
    // Told whenever the stack-fader map object is replaced (the play screen shares it).
    void setPlayFadersReplacedHandler(PlayFadersReplacedHandler handler) { playFadersReplaced_ = std::move(handler); }

    static QString mapsFolder();
    static QString defaultMapPath();
    // A plain file name (no "/", "\", NUL or leading ".") with the map extension: only such
    // files are ever read or written as maps, so a setting can never name another document.
    static bool isMapFileName(const QString& name);
    // The file of a custom map; nothing when the name is no map file name.
    static std::optional<QString> customMapPath(const QString& fileName);
    // The file of the selected map; nothing when no usable map is selected.
    static std::optional<QString> selectedMapPath();

    // At start, with the maps still empty: makes the folder, writes the default map when it
    // has no file yet, and rewrites the master default map.
    void createSaveDefaultMIDIMap();
    bool saveDefaultMIDIMap();
    bool saveMIDIMap(const QString& fileName);
    // Writes the maps to the selected map's file (after learning, and when the console
    // resigns active or quits).
    void updateSelectedMIDIMap();
    // Empty maps, written to the new file (a plain name in the documents folder), which
    // becomes the selected map.
    bool createNewMIDIMap(const QString& path);
    // Selects the default map and empties it, on disk too.
    void resetDefaultMIDIMap();
    // Replaces the maps by those of the selected file. False, with the maps unchanged, when
    // the file is missing or unreadable; an unreadable one is moved aside under a name that
    // says it is damaged.
    bool loadSelectedMIDIMap();

private:
    static void setAsideUnreadable(const QString& path);
    void replaceMaps(MIDIMaps maps);

    MIDIMaps maps_;
    PlayFadersReplacedHandler playFadersReplaced_;
};
