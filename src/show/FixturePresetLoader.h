#pragma once

#include "show/ShowTypes.h"

#include <QString>

class KVDMXFixturePreset;

// Turns a fixture preset read from a file into show data: the layout of one track, or a new
// group of tracks placed right after the highest channel in use. Main thread only.
class FixturePresetLoader {
public:
    // The file's name without folder and extension: what the track or group is named after.
    static QString fixtureNameFromPath(const QString& path);

    // The track takes the preset's layout and settings; its span follows the typed channels.
    static void loadIntoTrack(QTXOstrellaOutTrack& track, const KVDMXFixturePreset& preset, const QString& path);

    // The greatest channel end of every track, top level and in groups; 0 for none.
    static int highestChannelInUse(const TrackItemList& items);
    // One track per intensity channel, one per colour block and one for all position
    // channels, moved to start after `highest` when the block fits below channel 512.
    static GroupPtr makeGroup(const KVDMXFixturePreset& preset, const QString& path, int highest);
};
