#pragma once

// What the application controller needs of the main window: its toolbars, the page control
// under the cue pages, the lists of tracks and groups and its pop-overs.
class MainWindowScreen {
public:
    virtual ~MainWindowScreen() = default;

    virtual void setCuePageControlNumberOfPages(int pages) = 0;
    // A page past the last one means the last page.
    virtual void setCuePageControlCurrentPage(int page) = 0;
    virtual void setEditButtonEnabled(bool enabled) = 0;
    virtual void setCoverFlowButtonEnabled(bool enabled) = 0;
    // Reloads the list of tracks and groups and, when shown, the list of a group's tracks.
    virtual void reloadTrackTables() = 0;
    // Closes the open pop-over (animated) when it shows the numeric value editor.
    virtual void dismissValueEditorPopover() = 0;
};
