#pragma once

#include "show/ShowTypes.h"

class ShowData;

// Keeps the per-track content of every cue recorded from the tracks in step when tracks are
// inserted, appended, deleted, moved or change layout, so that each entry stays with its
// track. Only cues recorded from the tracks are touched.
class CueContentSync {
public:
    explicit CueContentSync(ShowData& show);

    // After a track was appended at the end: posts its insert notification.
    void addMixerContentForTrack(const TrackPtr& track);
    // After a track was inserted anywhere: frees its colour key, then posts its insert
    // notification.
    void addAndShiftMixerContentRight(const TrackPtr& track);
    // After a track or group was appended at the end: appends its entries.
    void addTrackToCues(const TrackItem& item);
    // Before a track leaves the list: removes its entries.
    void deleteAndShiftMixerContentLeft(const TrackPtr& track);
    // Deletes a track: its entries, its mixer column and its place in the list or a group.
    void removeItemFromMixerView(const TrackPtr& track);
    // After a track was moved in the list from flattened index `from` to `to`.
    void moveTrackTableContent(const TrackPtr& track, int from, int to);
    // Moves a row of the list of tracks and groups, or of the shown group's tracks when a
    // group is shown.
    void tableViewMoveRowAtIndexPath(int fromRow, int toRow, const GroupPtr& shownGroup);
    // The same move telling nobody (the mixer moves rows while a column is dragged); rows
    // out of range move nothing and give false.
    bool moveRow(int fromRow, int toRow, const GroupPtr& shownGroup);

    // After the track's fixture type changed from `oldType` (a fixture file loaded into it): its
    // entries take the new layout's shape, as the type panel's notifications have them do.
    void fixtureTypeDidChange(const TrackPtr& track, int oldType);

    // The notification handlers' work, for a track already at its place.
    void insertTrackLevelforPower(const TrackPtr& track);
    void insertTrackLevelforXY(const TrackPtr& track);
    void insertTrackColorData(const TrackPtr& track);
    void addTrackLevelforXY(const TrackPtr& track);
    void removeTrackLevelforXY(const TrackPtr& track);
    void addTrackColorData(const TrackPtr& track);
    void removeTrackColorData(const TrackPtr& track);
    void addTrackLevelforPower(const TrackPtr& track);
    void deleteTrackLevelforPower(const TrackPtr& track);
    void deleteTrackLevelforXY(const TrackPtr& track);

private:
    void postInsertNotification(const TrackPtr& track);
    void framesFollowContent();
    void moveTopLevelTrack(int fromRow, int toRow);
    void moveGroup(int fromRow, int toRow);
    void removeFirstLevelEntry(const TrackPtr& track, const char* logFormat);

    ShowData& show_;
};
