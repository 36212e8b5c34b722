#pragma once

#include "screens/MainWindowScreen.h"
#include "screens/ScreenLink.h"
#include "show/ShowTypes.h"

#include <QString>

class CuePagesScreen;
class MixerScreen;
class ShowData;
struct ShowSelection;
class TrackListScreen;

// The application controller's work on the list of tracks and groups: row counts, deleting a
// row (the cues' per-track content shifted with each track), new empty groups and finding the
// group of a track. Main thread.
class TrackListCommands {
public:
    using TrackTable = MainWindowScreen::TrackTable;
    struct Screens {
        ScreenLink<MixerScreen> mixer;
        ScreenLink<MainWindowScreen> mainWindow;
        ScreenLink<CuePagesScreen> cuePages;
        ScreenLink<TrackListScreen> trackList;
    };
    static constexpr QLatin1String kGroupWord{"Group"};

    TrackListCommands(ShowData& show, ShowSelection& selection, Screens screens);

    // The top-level entries, or the tracks of the open group (none when no group is open).
    int numberOfRows(TrackTable table) const;
    // Deletes the row of the table that asked: a track of the open group leaves only the
    // group (which stays, even empty); a top-level group takes its tracks with it, last track
    // first. A row that is not there deletes nothing.
    void commitDelete(TrackTable table, int row);
    // "Group N", N counting the groups present plus one; appended, made the open group and
    // opened.
    GroupPtr addNewEmptyGroup();
    // The last group in list order that holds the track, or none.
    GroupPtr groupOfTrack(const TrackPtr& track) const;

private:
    void deleteGroupTrack(int row);
    bool deleteTopLevelItem(int row);
    void removeTrack(const TrackPtr& track);
    void afterDelete();

    ShowData& show_;
    ShowSelection& selection_;
    Screens screens_;
};
