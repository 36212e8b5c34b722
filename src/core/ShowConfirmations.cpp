/*
 * Puts a question on the alert screen before the show is cleared, reset or replaced, and carries
 * out the answer when it comes back. The public actions only decide whether to ask; ask() gives
 * the alert a member function, and that function reads the show and the selection as they are when
 * the button is pressed. The data is changed first, and the screens are then handed the new lists,
 * since they are told of changes through direct calls. Both clearing answers finish through
 * checkForEmptyShow() before they post that the output data changed.
 */
#include "core/ShowConfirmations.h"

#include "core/CoverFlowCommands.h"
#include "core/OutputController.h"
#include "core/ShowSelection.h"
#include "engine/OutputEngine.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "screens/AlertScreen.h"
#include "screens/CuePagesScreen.h"
#include "screens/LockedCueAlert.h"
#include "screens/MainWindowScreen.h"
#include "screens/MixerScreen.h"
#include "screens/StackPlayScreen.h"
#include "screens/TrackDetailScreen.h"
#include "screens/TrackListScreen.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/QTXOstrellaTrackGroup.h"
#include "show/ShowData.h"

namespace {
constexpr float kResetPower = 0.0f;
constexpr float kResetXYPower = 50.0f;

QString text(const QString& key)
{
    return LocalizedStrings::localizedString(key);
}

void post(Topic<NoPayload> topic)
{
    NotificationCenter::defaultCenter().post(topic);
}
} // namespace

ShowConfirmations::ShowConfirmations(ShowData& show, ShowSelection& selection, OutputEngine& engine,
    OutputController& output, CoverFlowCommands& coverFlow, Screens screens)
    : show_(show)
    , selection_(selection)
    , engine_(engine)
    , output_(output)
    , coverFlow_(coverFlow)
    , mixer_(screens.mixer)
    , cuePages_(screens.cuePages)
    , mainWindow_(screens.mainWindow)
    , alerts_(screens.alerts)
    , trackList_(screens.trackList)
    , trackDetail_(screens.trackDetail)
    , stackPlay_(screens.stackPlay)
{
}

bool ShowConfirmations::inMixerMode() const
{
    return engine_.state().appDataOutputMode == OutputState::kMixerMode;
}

void ShowConfirmations::ask(const QString& title, const QString& message, int tag, Answer answer)
{
    // Each answer receives the button index as it is and must itself tell OK from Cancel, by
    // comparing it with kOKButtonIndex.
    alerts_->present({title, message, text(ButtonTitle::kCancel), {text(ButtonTitle::kOK)}, tag,
        lifetime_.guarded<int>([this, answer](int buttonIndex) { (this->*answer)(buttonIndex); })});
}

bool ShowConfirmations::askedToUnlock()
{
    const CuePtr& edited = show_.lastSelectedEditableCue;
    // Without an edited cue there is nothing to unlock, so the caller goes on to its own question.
    if (!edited || !edited->isLocked())
        return false;
    ask(text(LockedCueAlert::kTitle), text(LockedCueAlert::kMessage), LockedCueAlert::kTag, &ShowConfirmations::unlock);
    return true;
}

void ShowConfirmations::resetTracksAction()
{
    // An empty show ends the action before askedToUnlock() can put up its alert. When that alert
    // does go up, the result is true and the question about the reset is not asked.
    if (show_.isEmpty() || askedToUnlock())
        return;
    ask(text(kConfirmReset), {}, kResetTracksTag, &ShowConfirmations::resetTracks);
}

void ShowConfirmations::clearCuesButton()
{
    if (show_.isEmpty() || askedToUnlock())
        return;
    ask(text(kConfirmClear), {}, kClearCuesTag, &ShowConfirmations::clearCues);
}

void ShowConfirmations::clearTracksAction()
{
    if (show_.isEmpty())
        return;
    // Unlike the other two actions, this one recalls the edited cue before it asks, so the recall
    // stays in effect even if the operator then cancels.
    output_.jumpToLastSelectedEditableCue();
    if (askedToUnlock())
        return;
    ask(text(kConfirmClear), {}, kClearTracksTag, &ShowConfirmations::clearTracks);
}

void ShowConfirmations::createNewProject()
{
    mainWindow_->dismissPopover();
    // Neither an empty show nor a locked cue holds this question back, because OK replaces the
    // whole show.
    ask(text(kNewProject), text(kNewProjectMessage), 0, &ShowConfirmations::newProject);
}

// Only unlocks; the clear or reset that asked is not carried out.
void ShowConfirmations::unlock(int buttonIndex)
{
    if (buttonIndex == kOKButtonIndex)
        post(NotificationName::UnlockCurrentEditableCue);
}

void ShowConfirmations::clearTracks(int buttonIndex)
{
    if (buttonIndex != kOKButtonIndex)
        return;
    // With a group open only its tracks go, and the group stays as an entry. With no group, or one
    // without a track list, the whole top-level list is emptied. For example, A and G(B, C) become
    // A and G() when G is open, and nothing at all otherwise.
    if (const GroupPtr& group = selection_.currentSelectedGroup; group && group->tracks())
        group->tracks()->clear();
    else
        show_.trackItems.clear();
    mixer_->setItems(show_.trackItems);
    mainWindow_->reloadTrackTables();
    checkForEmptyShow();
    post(NotificationName::MarkCueDataDirty);
    post(NotificationName::OutputDataDidChange);
}

void ShowConfirmations::forgetEditedAndSelectedCues()
{
    // The edited cue is noted in the show and in the cue pages, the selected cue in the selection
    // and in the cue pages, so both places are cleared together. Callers do this before they empty
    // cueScenes; the pointers are shared, and one left behind would keep a removed cue alive.
    show_.lastSelectedEditableCue = nullptr;
    mixer_->setShowsLockedView(false);
    cuePages_->setLastSelectedEditableCue(nullptr);
    selection_.selectedCue = nullptr;
    cuePages_->setSelectedCue(nullptr);
}

void ShowConfirmations::clearCues(int buttonIndex)
{
    if (buttonIndex != kOKButtonIndex)
        return;
    cuePages_->setCurrentPage(0);
    mainWindow_->setCuePageControlCurrentPage(0);
    forgetEditedAndSelectedCues();
    show_.cueScenes.clear();
    cuePages_->setItems(show_.cueScenes);
    // Read after setItems(), so that it is the page count of the emptied list.
    mainWindow_->setCuePageControlNumberOfPages(cuePages_->numberOfTotalPages());
    cuePages_->loadScrollViewWithPage(0);
    cuePages_->loadScrollViewWithPage(1);
    checkForEmptyShow();
    coverFlow_.resetCoverFlow();
    post(NotificationName::OutputDataDidChange);
}

// "Cancel" too marks the edited cue dirty and makes it active again. The edited cue is recalled
// before the levels change, so that the reset is what stays on the tracks and in the cue.
void ShowConfirmations::resetTracks(int buttonIndex)
{
    output_.jumpToLastSelectedEditableCue();
    if (buttonIndex == kOKButtonIndex) {
        const GroupPtr& group = selection_.currentSelectedGroup;
        // The list is a copy of pointers: the loop does not depend on the show's own lists, yet
        // the setters reach the real tracks. Only the open group's tracks are reset, if there is
        // such a group.
        const TrackList tracks = group && group->tracks() ? *group->tracks() : show_.flattenedTracks();
        for (const TrackPtr& track : tracks) {
            if (!track)
                continue;
            track->setPower(kResetPower);
            track->setXroughPower(kResetXYPower);
            track->setYroughPower(kResetXYPower);
            track->setStartColor(Color::black());
            track->setEndColor(Color::white());
            mixer_->updateTrackInfo();
        }
    }
    if (show_.lastSelectedEditableCue)
        show_.lastSelectedEditableCue->setIsDirty(true);
    post(NotificationName::OutputDataDidChange);
}

void ShowConfirmations::newProject(int buttonIndex)
{
    if (buttonIndex == kOKButtonIndex) {
        OutputState& state = engine_.state();
        // Switched off first, so the flag is already down while the selection, lists and stacks
        // are taken apart below.
        state.cuePlaybackEnabled = false;
        if (inMixerMode())
            mainWindow_->showMasterToolbar();
        show_.projectColors.fill(std::nullopt);
        cuePages_->setCurrentPage(0);
        mainWindow_->setCuePageControlCurrentPage(0);
        forgetEditedAndSelectedCues();
        // Has to come before the lists are emptied: it leaves the open group and stops a running
        // stack while the old groups, cues and stacks still exist.
        leaveOldShowsScreens();
        state.didChangeSelection = true;
        state.selectedCueIndex = 0;
        state.selectedStackIndex = 0;
        stackPlay_->disableShowSelectedCueButton();
        show_.trackItems.clear();
        show_.cueScenes.clear();
        show_.playbackStacks.clear();
        mixer_->setItems(show_.trackItems);
        cuePages_->setItems(show_.cueScenes);
        mainWindow_->setCuePageControlNumberOfPages(cuePages_->numberOfTotalPages());
        mixer_->setIsInEditMode(false);
        cuePages_->setIsInEditMode(false);
        mainWindow_->reloadTrackTables();
        // The show is known to be empty here, so false is passed directly. The other steps of
        // checkForEmptyShow(), the toolbar and the two edit modes, are done by this method itself.
        show_.views().showContentChanged(false);
        stackPlay_->hideSelectionViews();
        stackPlay_->playbackStacksDidChange();
        coverFlow_.resetCoverFlow();
        post(NotificationName::UpdateStacksTableViews);
    }
    post(NotificationName::OutputDataDidChange);
}

void ShowConfirmations::leaveOldShowsScreens()
{
    if (selection_.currentSelectedGroup) {
        // The track list leaves the group while the selection still names it; the mixer is
        // refreshed once the selection is empty.
        trackList_->leaveGroupAtOnce();
        selection_.currentSelectedGroup = nullptr;
        mixer_->updateTrackInfo();
    }
    if (engine_.isPlaybackRunning())
        engine_.stopStackPlayback();
    if (trackDetail_->isShowing())
        mainWindow_->showMasterView();
    stackPlay_->resetAll();
}

// After a clear: with something left the edit and cover-flow buttons follow the show;
// with nothing, the window returns to its first state.
void ShowConfirmations::checkForEmptyShow()
{
    const bool hasContent = !show_.isEmpty();
    show_.views().showContentChanged(hasContent);
    if (hasContent)
        return;
    if (inMixerMode())
        mainWindow_->showMasterToolbar();
    mixer_->setIsInEditMode(false);
    cuePages_->setIsInEditMode(false);
}
