#pragma once

#include "show/ShowTypes.h"

#include <QString>

// What the application controller needs of the main window: its toolbars, the page control
// under the cue pages, the lists of tracks and groups and its pop-overs.
class MainWindowScreen {
public:
    enum class TrackTable { TracksAndGroups, GroupTracks };
    // The toolbar sets the main toolbar shows.
    enum class Toolbar { Master, TrackDetail, CuePlayback };

    virtual ~MainWindowScreen() = default;

    // The track, group or cue last selected for editing in the control view, or null.
    virtual TrackItem currentSelectedItemForEdit() const = 0;

    virtual void setCuePageControlNumberOfPages(int pages) = 0;
    // A page past the last one means the last page.
    virtual void setCuePageControlCurrentPage(int page) = 0;
    virtual void setEditButtonEnabled(bool enabled) = 0;
    // The master toolbar's own items, without animation, with the status view in front.
    virtual void showMasterToolbar() = 0;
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
    // Closes the shared pop-over (animated) whatever it shows, when it is visible.
    virtual void dismissPopover() = 0;

    // A modal screen is presented over the main window.
    virtual bool isPresentingModal() const = 0;
    // The shared edit menu shows.
    virtual bool isEditMenuVisible() const = 0;
    // The application is inactive or in the background.
    virtual bool appInActive() const = 0;

    // The title button above the mixer (the track detail panel's title).
    virtual QString trackTitle() const = 0;
    virtual void setTrackTitle(const QString& title) = 0;

    // MIDI learn mode: the learn toolbar with the title, and the learn back button when the
    // track detail panel is shown; leaving it, the toolbar for the current screen.
    virtual void showMIDILearnMode(const QString& title, bool trackDetailShown) = 0;
    virtual void hideMIDILearnMode(Toolbar toolbar, bool trackDetailShown) = 0;
    // Closes the action sheet that hosts a learn panel, if one is open, as its cancel does.
    virtual void dismissMIDILearnActionSheet() = 0;

    // The master level button's title and the master level slider.
    virtual void setMasterLevelTitle(const QString& title) = 0;
    virtual void setMasterLevelSliderValue(float level) = 0;

    // The mixer/stacks selector: the segment it shows (0 mixer, 1 stacks) and whether it takes
    // touches. Showing a segment runs no action: the controller changes the mode itself.
    virtual int selectedSegmentIndex() const = 0;
    virtual bool segmentedControlAcceptsInteraction() const = 0;
    virtual void showSelectedSegment(int segment) = 0;
    // Lays the mixer/stacks selector out for the orientation the interface turns to, over the
    // rotation's duration.
    virtual void layoutOutputModeSwitch(double duration) = 0;
    // Leaves the track detail panel for the master screen.
    virtual void showMasterView() = 0;
    // Puts the toolbar, the main controls and the busy overlay back into the rebuilt root view,
    // with a fresh track detail panel on the stored track when it was showing.
    virtual void reloadMasterView() = 0;
    // Lays the panes out again for the orientation, which settles the cue pages' shape and
    // the page they show.
    virtual void forceInterfaceOrientation() = 0;
    // The title button takes touches (it does not while MIDI learn is on).
    virtual bool trackTitleButtonAcceptsInteraction() const = 0;
    // The blackout button's look for the master output switched on or off.
    virtual void showOutputEnabled(bool enabled) = 0;
    // The desktop's media keys reach the console, or no longer.
    virtual void activateiPodControls() = 0;
    virtual void deactivateiPodControls() = 0;
    // A change of the output mode as the window shows it: the toolbar set of the mode
    // (animated) and its message bezel; the selector takes no touches until it has settled.
    virtual void showOutputModeChange(int mode) = 0;
    // The output mode restored at launch: its toolbar set, unanimated, and its segment,
    // running no mode change.
    virtual void showRestoredOutputMode(int mode) = 0;
    // The busy overlay with its spinner and a message, at once or fading in; hiding fades it
    // out and stops the spinner.
    virtual void showBusyMessage(const QString& message, bool fadeIn) = 0;
    virtual void hideBusyMessage() = 0;
};
