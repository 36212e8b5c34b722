#pragma once

#include "core/ShowTypes.h"

// What the application controller needs of the main window: its toolbars, the page control
// under the cue pages, the lists of tracks and groups and its pop-overs.
class MainWindowScreen {
public:
    virtual ~MainWindowScreen() = default;

    enum class TrackTable { TracksAndGroups, GroupTracks };

    // The track, group or cue last selected for editing in the control view, or null.
    virtual TrackItem currentSelectedItemForEdit() const = 0;

    virtual void setCuePageControlNumberOfPages(int pages) = 0;
    // A page past the last one means the last page.
    virtual void setCuePageControlCurrentPage(int page) = 0;
    virtual void setEditButtonEnabled(bool enabled) = 0;
    virtual void setCoverFlowButtonEnabled(bool enabled) = 0;
    // Reloads the list of tracks and groups and, when shown, the list of a group's tracks.
    virtual void reloadTrackTables() = 0;
    // Inserts a row (sliding in from the left) and scrolls it to the top, animated; nothing
    // when that table is not shown.
    virtual void insertTrackTableRow(TrackTable table, int row) = 0;
    // Deletes a row, fading it out; nothing when that table is not shown.
    virtual void deleteTrackTableRow(TrackTable table, int row) = 0;
    // Closes the open pop-over (animated) when it shows the numeric value editor.
    virtual void dismissValueEditorPopover() = 0;
};
