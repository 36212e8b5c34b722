#include "audio/AudioController.h"
#include "core/CoverFlowCommands.h"
#include "core/CueCommands.h"
#include "core/GestureCommands.h"
#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "core/TrackListCommands.h"
#include "core/VisualiserImport.h"
#include "platform/audio/ALSACaptureDevice.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "screens/AlertScreen.h"
#include "screens/AudioToolScreen.h"
#include "screens/CoverFlowScreen.h"
#include "screens/CueDetailScreen.h"
#include "screens/CuePagesScreen.h"
#include "screens/CuePicturesScreen.h"
#include "screens/FocusControlScreen.h"
#include "screens/MainWindowScreen.h"
#include "screens/MixerScreen.h"
#include "screens/TrackDetailScreen.h"
#include "screens/TrackListScreen.h"
#include "screens/ValueEditorScreen.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SettingsKeys.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {
const QString kConfirmDeleteTitle = QStringLiteral("Confirm Delete");
const QString kDeleteTrackMessage = QStringLiteral("Delete this track?");
constexpr int kOKButtonIndex = 1;
const QString kReportCutShortTitle = QStringLiteral("Report Cut Short");
const QString kReportCutShortMessage
    = QStringLiteral("%1: %2 lines were not read and %3 fixtures were left out. A report makes at most %4 cues from "
                     "its first %5 lines.");

// What the bounds of an import left out goes to the log and to the operator.
void reportCutShort(AlertScreen& alerts, const QString& reportPath, const VisualiserImport::Cues& made)
{
    const QString message = LocalizedStrings::localizedString(kReportCutShortMessage)
                                .arg(QFileInfo(reportPath).fileName())
                                .arg(made.linesNotRead)
                                .arg(made.fixturesLeftOut)
                                .arg(VisualiserImport::kMaximumCues)
                                .arg(VisualiserReport::kMaximumLines);
    Log::warning(message);
    alerts.present({LocalizedStrings::localizedString(kReportCutShortTitle), message,
        LocalizedStrings::localizedString(ButtonTitle::kOK), {}, 0, {}});
}

// The edited cue becomes the active one; while it is locked the operator is asked to unlock
// it and no editor opens.
bool editedCueUnlocked(OutputController& output)
{
    output.jumpToLastSelectedEditableCue();
    if (!output.editedCueIsLocked())
        return true;
    output.askToUnlock();
    return false;
}
} // namespace

// Handlers that answer through the screen interfaces (src/screens).

void OstrellaAppDelegate::enterFlowCoverMode()
{
    coverFlow_->enterFlowCoverMode();
}

void OstrellaAppDelegate::exitFlowCoverMode()
{
    coverFlow_->exitFlowCoverMode();
}

void OstrellaAppDelegate::updateCoverFlow(const CuePtr& cue)
{
    // No cue: every tile.
    coverFlow_->updateCoverFlow(cue ? &cue : nullptr);
}

void OstrellaAppDelegate::externalScreenDidUpdate()
{
    screens_.coverFlow->updateExternalScreen();
}

void OstrellaAppDelegate::tvOutSafeModePrefDidChange()
{
    screens_.coverFlow->tvOutSafeModeChanged();
}

// Opened from a mixer column's X/Y button; a locked edited cue asks to be unlocked instead.
void OstrellaAppDelegate::openFocusControl(QObject* sender)
{
    screens_.mainWindow->dismissPopover();
    output_->jumpToLastSelectedEditableCue();
    if (output_->editedCueIsLocked()) {
        output_->askToUnlock();
        return;
    }
    screens_.focusControl->presentFocusControl(sender);
}

void OstrellaAppDelegate::groupDidDoubleTap(const TrackPtr& track)
{
    if (!track || screens_.trackList->showsGroupInMixer())
        return;
    if (const GroupPtr group = trackList_->groupOfTrack(track)) {
        state_.selection.currentSelectedGroup = group;
        screens_.trackList->openGroup(group);
    }
}

void OstrellaAppDelegate::mixerEditTrackPower(QObject* sender)
{
    if (editedCueUnlocked(*output_))
        screens_.valueEditor->openKeypad(sender, ValueEditorScreen::Value::Level);
}

void OstrellaAppDelegate::mixerEditTrackXPower(QObject* sender)
{
    if (editedCueUnlocked(*output_))
        screens_.valueEditor->openKeypad(sender, ValueEditorScreen::Value::X);
}

void OstrellaAppDelegate::mixerEditTrackYPower(QObject* sender)
{
    if (editedCueUnlocked(*output_))
        screens_.valueEditor->openKeypad(sender, ValueEditorScreen::Value::Y);
}

void OstrellaAppDelegate::openStartColorPicker(QObject* sender)
{
    if (editedCueUnlocked(*output_))
        screens_.valueEditor->openColorPicker(sender, ValueEditorScreen::ColorEnd::Start);
}

void OstrellaAppDelegate::openEndColorPicker(QObject* sender)
{
    if (editedCueUnlocked(*output_))
        screens_.valueEditor->openColorPicker(sender, ValueEditorScreen::ColorEnd::End);
}

// After a cue change from remote control the open editors show their track's values anew.
void OstrellaAppDelegate::reloadControlsPopups()
{
    screens_.focusControl->update();
    screens_.valueEditor->reloadControlsPopups();
}

// Opened from a mixer column's audio button; a locked edited cue asks to be unlocked instead.
void OstrellaAppDelegate::openSoundControl(QObject* sender)
{
    output_->jumpToLastSelectedEditableCue();
    if (output_->editedCueIsLocked()) {
        output_->askToUnlock();
        return;
    }
    screens_.audioTool->presentAudioTool(sender);
}

void OstrellaAppDelegate::popUpBPM(QObject* sender)
{
    screens_.audioTool->presentTapTempo(sender);
}

// Opened once, kept for the whole run; without a capture device it stays off.
void OstrellaAppDelegate::startAudio()
{
    if (!masterAudioController_)
        masterAudioController_ = std::make_unique<AudioController>(ALSACaptureDevice::systemInput());
}

// The rotation's duration comes as the object.
void OstrellaAppDelegate::willRotateUIAnimated(float duration)
{
    screens_.mainWindow->layoutOutputModeSwitch(duration);
}

// The editable cue becomes the active one first, so that the panel edits what it shows.
void OstrellaAppDelegate::mixerTrackDoubleTapped(const TrackPtr& track)
{
    if (!track)
        return;
    output_->jumpToLastSelectedEditableCue();
    screens_.trackDetail->loadDetailViewForTrack(track, true);
}

// The held box of the channel grid comes as its channel number.
void OstrellaAppDelegate::channelTypeDialogue(int channel)
{
    screens_.trackDetail->channelTypeDialogue(channel);
}

void OstrellaAppDelegate::trackDetailsViewNeedReresh()
{
    screens_.trackDetail->trackDetailsViewNeedReresh();
}

// A tap on the channel grid may have moved the ends of the shown track's patched block; an
// empty patch counts as (0, 0), which the frame builder derives anew.
void OstrellaAppDelegate::updateChannelCount()
{
    const TrackPtr track = screens_.trackDetail->representedItem();
    if (!track || !track->channels())
        return;
    const auto [first, last] = QTXOstrellaOutTrack::typedChannelBounds(*track->channels());
    track->setChannelEnd(last);
    track->setChannelStart(first);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::OutputDataDidChange);
    center.post(NotificationName::MarkCueDataDirty);
}

void OstrellaAppDelegate::reopenTrackDetail()
{
    const UserDefaults& settings = UserDefaults::standard();
    if (!settings.boolForKey(SettingsKey::ShowTrackDetailView))
        return;
    const int index = settings.integerForKey(SettingsKey::TrackDetailSelectedTrackIndex);
    if (index < 0 || index >= show_.totalNumberOfTracks())
        return;
    screens_.trackDetail->loadDetailViewForTrack(show_.trackObjectAtIndex(index), true);
}

// The raw DMX or percent choice is read afresh by every redraw.
void OstrellaAppDelegate::valueDisplayChange()
{
    screens_.mixer->updateTrackInfo();
    screens_.trackDetail->updateTrackInfo();
}

void OstrellaAppDelegate::faderRangeRemappingTookPlace()
{
    Log::info("Fader range remapping took place");
    screens_.mixer->updateTrackInfo();
}

void OstrellaAppDelegate::deleteFromMixer(const TrackPtr& track)
{
    if (!track)
        return;
    state_.selection.itemToDelete = track;
    const auto text = &LocalizedStrings::localizedString;
    screens_.alerts->present(
        {text(kConfirmDeleteTitle), text(kDeleteTrackMessage), text(ButtonTitle::kCancel), {text(ButtonTitle::kOK)}, 0,
            lifetime_.guarded<int>([this](int buttonIndex) { answerTrackDeletion(buttonIndex); })});
}

// The track is read when the answer comes: the last delete asked for is the one carried out,
// and only while the track is still in the show (something else may have removed it).
void OstrellaAppDelegate::answerTrackDeletion(int buttonIndex)
{
    const TrackPtr& track = state_.selection.itemToDelete;
    const bool stillShown = track && show_.indexOfTrackObject(track) < show_.totalNumberOfTracks();
    if (buttonIndex == kOKButtonIndex && stillShown) {
        removeItemFromMixerView(state_.selection.itemToDelete);
        setMixerAndCuePagesEditMode(true);
        const bool hasContent = show_.totalNumberOfTracks() > 0 || !show_.cueScenes.empty();
        show_.views().showContentChanged(hasContent);
        if (!hasContent) {
            screens_.mainWindow->showMasterToolbar();
            setMixerAndCuePagesEditMode(false);
        }
    }
    NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange);
}

void OstrellaAppDelegate::setMixerAndCuePagesEditMode(bool editing)
{
    screens_.mixer->setIsInEditMode(editing);
    screens_.cuePages->setIsInEditMode(editing);
}

void OstrellaAppDelegate::updateCueScenePageControl()
{
    cueCommands_->updateCueScenePageControl();
}

void OstrellaAppDelegate::deleteFromCueScenes(const CuePtr& cue)
{
    cueCommands_->deleteFromCueScenes(cue);
}

void OstrellaAppDelegate::freezeCueData(CueDetailScreen* screen)
{
    cueCommands_->freezeCueData(screen);
}

void OstrellaAppDelegate::unfreezeCueData(CueDetailScreen* screen)
{
    cueCommands_->unfreezeCueData(screen);
}

// The pad's name button asks for its cue's detail popover; an open edit menu keeps it closed.
void OstrellaAppDelegate::viewCueSceneDetail(const CuePtr& cue)
{
    if (!cue || screens_.mainWindow->isEditMenuVisible())
        return;
    state_.selection.currentCueEdit = cue;
    screens_.cuePictures->presentCueDetail(cue);
}

namespace {
const QString kLoadingKey = QStringLiteral("Loading");

VisualiserImport visualiserProjects()
{
    return VisualiserImport(DataHome::standard().visualiser());
}
} // namespace

void OstrellaAppDelegate::loadVizDataFromFile(const QString& reportPath)
{
    screens_.mainWindow->dismissPopover();
    importVisualiserReport(reportPath, true);
}

void OstrellaAppDelegate::importVisualiserReport(const QString& reportPath, bool picked)
{
    const VisualiserImport::Cues made = VisualiserImport::cuesFromReport(
        reportPath, picked ? VisualiserImport::Naming::Picked : VisualiserImport::Naming::Reload);
    for (const CuePtr& cue : made.cues) {
        screens_.cuePictures->saveImagesFromImage(cue);
        cueCommands_->addCueSceneQuick(cue);
    }
    cueCommands_->finishBatchLoadingCues();
    if (!made.cues.empty())
        show_.hasWYSIWYGProjectInfo = true;
    engine_.state().outputChanged = true;
    if (!made.isComplete())
        reportCutShort(*screens_.alerts, reportPath, made);
}

// The reload runs on a later pass, once the overlay is on screen.
void OstrellaAppDelegate::WYSIWYGContentsDidChange()
{
    vizProjectsToReload_ = visualiserProjects().projectsToReload(show_.cueScenes);
    if (vizProjectsToReload_.isEmpty())
        return;
    screens_.mainWindow->showBusyMessage(LocalizedStrings::localizedString(kLoadingKey), true);
    lifetime_.performOnMainThread([this] { reloadVizProjects(); });
}

void OstrellaAppDelegate::reloadVizProjects()
{
    const VisualiserImport projects = visualiserProjects();
    for (const QString& project : std::exchange(vizProjectsToReload_, {}))
        importVisualiserReport(projects.reportPath(project), false);
    screens_.mainWindow->hideBusyMessage();
}

void OstrellaAppDelegate::reloadMasterViewController()
{
    screens_.mainWindow->reloadMasterView();
}

void OstrellaAppDelegate::gestureSwipeLeft()
{
    gestures_->swipeLeft();
}

void OstrellaAppDelegate::gestureSwipeRight()
{
    gestures_->swipeRight();
}

void OstrellaAppDelegate::gestureSwipeUp()
{
    gestures_->swipeUp();
}

void OstrellaAppDelegate::gestureSwipeDown()
{
    gestures_->swipeDown();
}

void OstrellaAppDelegate::gestureDoubleTap()
{
    gestures_->doubleTap();
}

void OstrellaAppDelegate::gesturePinchOut()
{
    gestures_->pinchOut();
}
