/*
 * Keeps the track list, the cues' content, the mixer and the track table in step when tracks or
 * groups are deleted or added. commitDelete() picks the delete for the table that asked, and
 * afterDelete() then runs once, however many tracks went. For each track, removeTrack() handles
 * the cues and the mixer before the entry is erased, and the table row is deleted after that. The
 * open group is shared state in the selection, which decides what the group table's rows mean.
 */
#include "core/TrackListCommands.h"

#include "core/ShowSelection.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "screens/CuePagesScreen.h"
#include "screens/MixerScreen.h"
#include "screens/TrackListScreen.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/ShowData.h"

#include <algorithm>

TrackListCommands::TrackListCommands(ShowData& show, ShowSelection& selection, Screens screens)
    : show_(show)
    , selection_(selection)
    , screens_(screens)
{
}

int TrackListCommands::numberOfRows(TrackTable table) const
{
    if (table == TrackTable::TracksAndGroups)
        return int(show_.trackItems.size());
    const GroupPtr& group = selection_.currentSelectedGroup;
    return group && group->tracks() ? int(group->tracks()->size()) : 0;
}

void TrackListCommands::commitDelete(TrackTable table, int row)
{
    if (table == TrackTable::GroupTracks) {
        // numberOfRows() gives 0 when no group with a track list is open, so this check is also
        // what lets deleteGroupTrack() use the group without testing it.
        if (row < 0 || row >= numberOfRows(table))
            return;
        deleteGroupTrack(row);
    } else if (!deleteTopLevelItem(row)) {
        return;
    }
    afterDelete();
}

// The cue content goes while the track still has its place in the list.
void TrackListCommands::removeTrack(const TrackPtr& track)
{
    show_.contentSync().deleteAndShiftMixerContentLeft(track);
    screens_.mixer->deleteItem(track, true);
}

void TrackListCommands::deleteGroupTrack(int row)
{
    auto& members = *selection_.currentSelectedGroup->tracks();
    removeTrack(members[row]);
    members.erase(members.begin() + row);
    screens_.mixer->regenerateLabels();
    screens_.mainWindow->deleteTrackTableRow(TrackTable::GroupTracks, row);
}

bool TrackListCommands::deleteTopLevelItem(int row)
{
    auto& items = show_.trackItems;
    if (row < 0 || row >= int(items.size()))
        return false;
    const TrackItem item = items[row];
    if (auto track = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(item)) {
        removeTrack(track);
    } else if (auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(item); group && group->tracks()) {
        auto& members = *group->tracks();
        // Going from the back, the members not yet removed keep their places in the list while the
        // cue content is shifted. Members B, C, D go in the order D, C, B.
        while (!members.empty()) {
            removeTrack(members.back());
            members.pop_back();
        }
        // The open group cannot outlive its row.
        if (selection_.currentSelectedGroup == group)
            selection_.currentSelectedGroup = nullptr;
    }
    // An item that matched neither branch, such as a group without a track list, still loses its
    // row.
    items.erase(items.begin() + row);
    screens_.mixer->regenerateLabels();
    screens_.mainWindow->deleteTrackTableRow(TrackTable::TracksAndGroups, row);
    return true;
}

void TrackListCommands::afterDelete()
{
    screens_.mixer->setItems(show_.trackItems);
    // Counts tracks, not entries: with one empty group left and no cues the show has no content
    // and edit mode ends, yet trackItems is not empty, so the list's own editing goes on.
    const bool hasContent = show_.totalNumberOfTracks() > 0 || !show_.cueScenes.empty();
    show_.views().showContentChanged(hasContent);
    if (!hasContent) {
        screens_.mixer->setIsInEditMode(false);
        screens_.cuePages->setIsInEditMode(false);
        screens_.mainWindow->showMasterToolbar();
    }
    if (show_.trackItems.empty())
        screens_.trackList->finishEditListView();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::MarkCueDataDirty);
    center.post(NotificationName::OutputDataDidChange);
}

GroupPtr TrackListCommands::addNewEmptyGroup()
{
    auto group = std::make_shared<QTXOstrellaTrackGroup>();
    group->setName(QStringLiteral("%1 %2")
                       .arg(LocalizedStrings::localizedString(kGroupWord))
                       .arg(show_.totalNumberOfGroups() + 1));
    show_.trackItems.push_back(group);
    // Set before openGroup(), because numberOfRows() finds the group's rows through the selection.
    selection_.currentSelectedGroup = group;
    screens_.mixer->setItems(show_.trackItems);
    screens_.trackList->openGroup(group);
    NotificationCenter::defaultCenter().post(NotificationName::ShowContentDidChange);
    return group;
}

GroupPtr TrackListCommands::groupOfTrack(const TrackPtr& track) const
{
    for (auto item = show_.trackItems.rbegin(); item != show_.trackItems.rend(); ++item) {
        auto group = std::dynamic_pointer_cast<QTXOstrellaTrackGroup>(*item);
        if (group && group->tracks() && std::ranges::find(*group->tracks(), track) != group->tracks()->end())
            return group;
    }
    return nullptr;
}
