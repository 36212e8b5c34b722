/*
 * Ignores every command and answers every query with a fixed null, false, zero or empty value, so
 * setters and getters are not linked. Screens does not install it by default: its mainWindow
 * pointer starts null, and there the selector and title button answer from the engine instead.
 */
#pragma once

#include "screens/MainWindowScreen.h"

// A main window that is not there: it shows nothing, has nothing selected or open, and none of
// its controls takes touches.
class NoMainWindowScreen : public MainWindowScreen {
public:
    TrackItem currentSelectedItemForEdit() const override { return nullptr; }
    void setCuePageControlNumberOfPages(int) override {}
    void setCuePageControlCurrentPage(int) override {}
    void setEditButtonEnabled(bool) override {}
    void showMasterToolbar() override {}
    void setCoverFlowButtonEnabled(bool) override {}
    void reloadTrackTables() override {}
    void insertTrackTableRow(TrackTable, int) override {}
    void deleteTrackTableRow(TrackTable, int) override {}
    void dismissValueEditorPopover() override {}
    void dismissPopover() override {}
    bool isPresentingModal() const override { return false; }
    bool isEditMenuVisible() const override { return false; }
    // False reads as an application in the foreground, so code that asks is not held back for
    // inactivity.
    bool appInActive() const override { return false; }
    // Stays empty after setTrackTitle, so a caller cannot save a title here and restore it later.
    QString trackTitle() const override { return {}; }
    void setTrackTitle(const QString&) override {}
    void showMIDILearnMode(const QString&, bool) override {}
    void hideMIDILearnMode(Toolbar, bool) override {}
    void dismissMIDILearnActionSheet() override {}
    void setMasterLevelTitle(const QString&) override {}
    void setMasterLevelSliderValue(float) override {}
    // Segment 0 means the mixer. After showSelectedSegment(1) the answer is still 0, so it does
    // not reveal the current output mode.
    int selectedSegmentIndex() const override { return 0; }
    bool segmentedControlAcceptsInteraction() const override { return false; }
    void showSelectedSegment(int) override {}
    void layoutOutputModeSwitch(double) override {}
    void showMasterView() override {}
    void reloadMasterView() override {}
    void forceInterfaceOrientation() override {}
    bool trackTitleButtonAcceptsInteraction() const override { return false; }
    void showOutputEnabled(bool) override {}
    void activateiPodControls() override {}
    void deactivateiPodControls() override {}
    void showOutputModeChange(int) override {}
    void showRestoredOutputMode(int) override {}
    void showBusyMessage(const QString&, bool) override {}
    void hideBusyMessage() override {}
};
