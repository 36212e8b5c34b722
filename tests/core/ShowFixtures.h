/*
 * Supplies the show-data tests with ready-made tracks, groups and cues, fake screens, and a
 * fixture that owns a controller. The builder functions return new objects that belong to no show
 * until a test puts them there. The mocks stand in for the screens the controller talks to, while
 * the recorded alerts keep each question so that a test can answer it later. The fixture resets
 * the settings before it builds the controller, and its helpers work directly on that controller's
 * show and selection.
 */
#pragma once

#include "TestHome.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "platform/foundation/UserDefaults.h"
#include "screens/AlertScreen.h"
#include "screens/CuePagesScreen.h"
#include "screens/MainWindowScreen.h"
#include "screens/MixerScreen.h"
#include "screens/Screens.h"
#include "screens/TrackDetailScreen.h"
#include "show/TrackFrameWriter.h"

#include <gmock/gmock.h>
#include <map>

// Tracks, cues and fake screens for the show-data tests.
namespace ShowFixtures {

// The two colours differ in their red part, 1 against 0, which is the value colorKeys returns.
inline constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// Each call makes a separate object, so two dimmers with equal levels are still different tracks
// when looked up by pointer. The fixture type keeps its default.
inline TrackPtr dimmer(float level, int startChannel = 1)
{
    auto track = std::make_shared<QTXOstrellaOutTrack>();
    track->setPower(level);
    track->setStartChannel(startChannel);
    return track;
}

// Sets only the X and Y positions and the fixture type; the level stays as the constructor left
// it.
inline TrackPtr xyTrack(float x, float y, int fixtureType = QTXOstrellaOutTrack::XY8Bit)
{
    auto track = std::make_shared<QTXOstrellaOutTrack>();
    track->setFixtureType(fixtureType);
    track->setXroughPower(x);
    track->setYroughPower(y);
    return track;
}

inline TrackPtr colorTrack(float level, Color start = kRed, Color end = kBlue)
{
    auto track = std::make_shared<QTXOstrellaOutTrack>();
    track->setFixtureType(QTXOstrellaOutTrack::ColorChanger);
    track->setPower(level);
    track->setStartColor(start);
    track->setEndColor(end);
    return track;
}

// Fills the list the new group already owns. Null entries are passed through as given, which the
// index tests rely on.
inline GroupPtr group(TrackList tracks)
{
    auto group = std::make_shared<QTXOstrellaTrackGroup>();
    *group->tracks() = std::move(tracks);
    return group;
}

// Only names and types the cue: it holds no recorded levels and is in no show. Use addRecordedCue
// for a cue with content.
inline CuePtr cue(const QString& name, int cueType = QTXOstrellaCue::FromTracks)
{
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setName(name);
    cue->setCueType(cueType);
    return cue;
}

// Returns a copy, so later changes to the cue do not show in it.
inline std::vector<float> levels(const CuePtr& cue)
{
    return *cue->trackLevels();
}

inline std::vector<int> statuses(const CuePtr& cue)
{
    return *cue->trackStatuses();
}

// Colour keys mapped to the start colour's red, enough to tell the pairs apart.
inline std::map<QString, float> colorKeys(const CuePtr& cue)
{
    // Only the start colour is looked at: a pair starting with kRed gives 1 and one starting with
    // kBlue gives 0, whatever the end colour.
    std::map<QString, float> keys;
    for (const auto& [key, pair] : *cue->trackColors())
        keys[key] = pair.first.red;
    return keys;
}

// Writes each track's level at its start channel, as the output would for a dimmer.
class LevelFrameWriter : public TrackFrameWriter {
public:
    void writeTrack(DmxFrame& frame, QTXOstrellaOutTrack& track) override
    {
        // Channels count from 1 and frame slots from 0, so dimmer(80, 2) puts 80 in frame[1] and
        // raises the count to at least 2. A track without a start channel is written to channel 1.
        const int channel = track.startChannel().value_or(1);
        // The cast drops any fraction, and a missing level is written as 0. Levels have to stay
        // within 0 to 255, as converting a float outside the range of the byte is undefined.
        frame[channel - 1] = uint8_t(track.power().value_or(0.0f));
        // Keeps the highest channel written, whatever the order of the tracks. It never goes down
        // by itself; setOutputChannelCount is the way to start again.
        count = std::max(count, channel);
    }
    // Counts only what it writes.
    void countTrack(QTXOstrellaOutTrack&) override {}
    int outputChannelCount() const override { return count; }
    void setOutputChannelCount(int value) override { count = value; }

    int count = 0;
};

// Without an action set by the test, the widths come back as 0. Wrapped in NiceMock, calls that
// nobody expects pass without a warning.
class MockMixer : public MixerScreen {
public:
    MOCK_METHOD(void, setItems, (const TrackItemList&), (override));
    MOCK_METHOD(void, addItem, (const TrackItem&, bool), (override));
    MOCK_METHOD(void, addItemForGroup, (const TrackItem&, const GroupPtr&, bool), (override));
    MOCK_METHOD(void, reloadTracksFromVisibleRangeForced, (bool), (override));
    MOCK_METHOD(void, regenerateLabels, (), (override));
    MOCK_METHOD(void, deleteItem, (const TrackPtr&, bool), (override));
    MOCK_METHOD(void, updateTrackInfoForTrack, (const TrackPtr&), (override));
    MOCK_METHOD(void, setShowsLockedView, (bool), (override));
    MOCK_METHOD(void, setShowsGetStartedView, (bool), (override));
    MOCK_METHOD(void, updateTrackInfo, (), (override));
    MOCK_METHOD(void, setIsInEditMode, (bool), (override));
    MOCK_METHOD(void, setIsInLearnInputControlMode, (bool), (override));
    MOCK_METHOD(double, contentWidth, (), (const, override));
    MOCK_METHOD(double, frameWidth, (), (const, override));
    MOCK_METHOD(void, setContentOffsetX, (double), (override));
};

// Page numbers, page counts and offsets are 0 unless a test sets them, so code that depends on
// paging needs its own ON_CALL.
class MockCuePages : public CuePagesScreen {
public:
    MOCK_METHOD(void, setItems, (const CueList&), (override));
    MOCK_METHOD(void, addItem, (const CuePtr&), (override));
    MOCK_METHOD(void, deleteItem, (const CuePtr&, bool), (override));
    MOCK_METHOD(void, setSelectedCue, (const CuePtr&), (override));
    MOCK_METHOD(void, setLastSelectedEditableCue, (const CuePtr&), (override));
    MOCK_METHOD(int, numberOfTotalPages, (), (const, override));
    MOCK_METHOD(double, contentOffsetX, (), (const, override));
    MOCK_METHOD(double, contentWidth, (), (const, override));
    MOCK_METHOD(void, setCurrentPage, (int), (override));
    MOCK_METHOD(void, loadScrollViewWithPage, (int), (override));
    MOCK_METHOD(void, scrollToPage, (int, bool), (override));
    MOCK_METHOD(void, scrollToPageOfItem, (const CuePtr&, bool), (override));
    MOCK_METHOD(int, pageOfItem, (const CuePtr&), (const, override));
    MOCK_METHOD(void, highlightLastSelectedEditableCue, (), (override));
    MOCK_METHOD(void, updateButtonStatusForCueScenes, (), (override));
    MOCK_METHOD(void, reloadCurrentPages, (), (override));
    MOCK_METHOD(void, unloadAllPages, (), (override));
    MOCK_METHOD(void, updateCueInfoForCue, (const CuePtr&), (override));
    MOCK_METHOD(void, setIsInEditMode, (bool), (override));
    MOCK_METHOD(void, setIsInLearnInputControlMode, (bool), (override));
};

// The bool getters answer false by default: no modal is presented, and the segmented control and
// title button accept no interaction. A test that needs such a state must set it up first.
class MockMainWindow : public MainWindowScreen {
public:
    MOCK_METHOD(TrackItem, currentSelectedItemForEdit, (), (const, override));
    MOCK_METHOD(void, setCuePageControlNumberOfPages, (int), (override));
    MOCK_METHOD(void, reloadMasterView, (), (override));
    MOCK_METHOD(void, forceInterfaceOrientation, (), (override));
    MOCK_METHOD(void, setCuePageControlCurrentPage, (int), (override));
    MOCK_METHOD(void, setEditButtonEnabled, (bool), (override));
    MOCK_METHOD(void, showMasterToolbar, (), (override));
    MOCK_METHOD(void, setCoverFlowButtonEnabled, (bool), (override));
    MOCK_METHOD(void, reloadTrackTables, (), (override));
    MOCK_METHOD(void, insertTrackTableRow, (TrackTable, int), (override));
    MOCK_METHOD(void, deleteTrackTableRow, (TrackTable, int), (override));
    MOCK_METHOD(void, dismissValueEditorPopover, (), (override));
    MOCK_METHOD(void, dismissPopover, (), (override));
    MOCK_METHOD(bool, isPresentingModal, (), (const, override));
    MOCK_METHOD(bool, isEditMenuVisible, (), (const, override));
    MOCK_METHOD(bool, appInActive, (), (const, override));
    MOCK_METHOD(QString, trackTitle, (), (const, override));
    MOCK_METHOD(void, setTrackTitle, (const QString&), (override));
    MOCK_METHOD(void, showMIDILearnMode, (const QString&, bool), (override));
    MOCK_METHOD(void, hideMIDILearnMode, (Toolbar, bool), (override));
    MOCK_METHOD(void, dismissMIDILearnActionSheet, (), (override));
    MOCK_METHOD(void, setMasterLevelTitle, (const QString&), (override));
    MOCK_METHOD(void, setMasterLevelSliderValue, (float), (override));
    MOCK_METHOD(int, selectedSegmentIndex, (), (const, override));
    MOCK_METHOD(bool, segmentedControlAcceptsInteraction, (), (const, override));
    MOCK_METHOD(void, showSelectedSegment, (int), (override));
    MOCK_METHOD(void, layoutOutputModeSwitch, (double), (override));
    MOCK_METHOD(void, showMasterView, (), (override));
    MOCK_METHOD(bool, trackTitleButtonAcceptsInteraction, (), (const, override));
    MOCK_METHOD(void, showOutputEnabled, (bool), (override));
    MOCK_METHOD(void, activateiPodControls, (), (override));
    MOCK_METHOD(void, deactivateiPodControls, (), (override));
    MOCK_METHOD(void, showOutputModeChange, (int), (override));
    MOCK_METHOD(void, showRestoredOutputMode, (int), (override));
    MOCK_METHOD(void, showBusyMessage, (const QString&, bool), (override));
    MOCK_METHOD(void, hideBusyMessage, (), (override));
};

// Keeps every alert presented; answers none.
class RecordedAlerts : public AlertScreen {
public:
    void present(Alert alert) override
    {
        // The title is copied before the alert is moved from on the next line. Both lists grow
        // together, so the same index in each refers to the same alert.
        titles << alert.title;
        presented.push_back(std::move(alert));
    }
    QStringList titles;
    // The callback is stored with its alert, which lets a test answer long after the question was
    // asked.
    std::vector<Alert> presented;
};

// By default isShowing is false and representedItem is null, which amounts to no detail being
// open.
class MockTrackDetail : public TrackDetailScreen {
public:
    MOCK_METHOD(bool, isShowing, (), (const, override));
    MOCK_METHOD(QString, representedItemName, (), (const, override));
    MOCK_METHOD(TrackPtr, representedItem, (), (const, override));
    MOCK_METHOD(void, updateTrackInfo, (), (override));
    MOCK_METHOD(void, setIsLocked, (bool), (override));
    MOCK_METHOD(void, setIsInLearnInputControlMode, (bool), (override));
    MOCK_METHOD(void, loadDetailViewForTrack, (const TrackPtr&, bool), (override));
    MOCK_METHOD(void, trackDetailsViewNeedReresh, (), (override));
};

// A fresh settings store with the registered defaults, and a headless controller.
class ControllerTest : public ::testing::Test {
protected:
    ControllerTest()
    {
        // The order matters: the store is emptied, then given its defaults, and only then is the
        // controller built, so settings it reads while starting are the registered ones.
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
        SettingsDefaults::registerInStandardStore();
        controller = std::make_unique<OstrellaAppDelegate>();
    }
    // The standard store outlives the fixture, so it is reset again to keep one test's settings
    // out of the next.
    ~ControllerTest() override { UserDefaults::resetStandardForTesting(); }

    ShowData& show() { return controller->show(); }
    ShowSelection& selection() { return controller->state().selection; }
    // Replaces the whole list by plain assignment, without going through any of the controller's
    // operations.
    void setTracks(TrackItemList items) { show().trackItems = std::move(items); }
    // Records the tracks as they are at the moment of the call, so setTracks has to come first if
    // the cue is to hold their levels.
    CuePtr addRecordedCue(const QString& name)
    {
        CuePtr recorded = cue(name);
        // Nothing in this helper clears the flag again; a test that watches it has to set it to
        // false itself.
        recorded->setIsDirty(true);
        show().cueContent().updateLevelDataForCue(recorded);
        show().cueContent().updateTrackDataForCue(recorded);
        // Appends without looking for a cue of the same name, unlike placeCueScene.
        show().cueScenes.push_back(recorded);
        return recorded;
    }

    std::unique_ptr<OstrellaAppDelegate> controller;
};

} // namespace ShowFixtures
