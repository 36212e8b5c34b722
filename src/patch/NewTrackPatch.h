#pragma once

#include "show/ShowTypes.h"

#include <QString>

#include <vector>

// What a new track from the add menu is: its fixture type, colour mode and the channel types
// auto-patch lays right after the highest channel any track uses.
class NewTrackPatch {
public:
    enum class Kind { CustomLayout, RGB, CMY, XY, XYFine };

    static int fixtureType(Kind kind);
    static int colorModeType(Kind kind);
    static std::vector<int> channelTypes(Kind kind);

    // The highest channel end of every track, inside groups too, other than `except`.
    static int highestChannelInUse(const TrackItemList& items, const TrackPtr& except);
    // Types the kind's channels from `highest` + 1 on, as far as channel 512; with no room
    // at all the track keeps its default range.
    static void autoPatch(QTXOstrellaOutTrack& track, Kind kind, int highest);
    // A new track of the kind, named "Track n", typed, and auto-patched when asked.
    static TrackPtr makeTrack(Kind kind, int number, bool patch, const TrackItemList& items);
};
