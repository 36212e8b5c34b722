#include "core/OstrellaAppDelegate.h"

#include "core/CueCommands.h"
#include "core/screens/CueDetailScreen.h"
#include "core/screens/AlertScreen.h"
#include "audio/AudioController.h"
#include "core/OutputController.h"
#include "core/screens/AudioToolScreen.h"
#include "platform/audio/ALSACaptureDevice.h"
#include "show/NotificationNames.h"
#include "core/screens/CuePagesScreen.h"
#include "core/screens/MainWindowScreen.h"
#include "core/screens/MixerScreen.h"
#include "core/screens/TrackDetailScreen.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SettingsKeys.h"

#include <algorithm>

namespace {
const QString kConfirmDeleteTitle = QStringLiteral("Confirm Delete");
const QString kDeleteTrackMessage = QStringLiteral("Delete this track?");
constexpr int kOKButtonIndex = 1;

// The view that posted a request to open a popover at it.
QObject* senderObject(const Notification& notification)
{
    QObject* const* sender = notification.objectAs<QObject*>();
    return sender ? *sender : nullptr;
}
} // namespace

// Filled by a later screen: each empty body gets its behaviour here, through the screen
// interfaces (core/screens), when the screen that answers it is built.

void OstrellaAppDelegate::reloadMasterViewController(const Notification&) {}
void OstrellaAppDelegate::loadOtherDocumentFromFile(const Notification&) {}
void OstrellaAppDelegate::openStartColorPicker(const Notification&) {}
void OstrellaAppDelegate::openEndColorPicker(const Notification&) {}
void OstrellaAppDelegate::enterFlowCoverMode(const Notification&) {}
void OstrellaAppDelegate::enterFlowCoverMode() {}
void OstrellaAppDelegate::exitFlowCoverMode() {}
void OstrellaAppDelegate::updateCoverFlow(const Notification&) {}
void OstrellaAppDelegate::mixerEditTrackPower(const Notification&) {}
void OstrellaAppDelegate::mixerEditTrackXPower(const Notification&) {}
void OstrellaAppDelegate::mixerEditTrackYPower(const Notification&) {}
void OstrellaAppDelegate::groupDidDoubleTap(const Notification&) {}
void OstrellaAppDelegate::openFocusControl(const Notification&) {}
void OstrellaAppDelegate::viewCueSceneDetail(const Notification&) {}
void OstrellaAppDelegate::gestureSwipeLeft(const Notification&) {}
void OstrellaAppDelegate::gestureSwipeRight(const Notification&) {}
void OstrellaAppDelegate::gestureSwipeUp(const Notification&) {}
void OstrellaAppDelegate::gestureSwipeDown(const Notification&) {}
void OstrellaAppDelegate::gestureDoubleTap(const Notification&) {}
void OstrellaAppDelegate::gesturePinchOut(const Notification&) {}
void OstrellaAppDelegate::externalScreenDidUpdate(const Notification&) {}
void OstrellaAppDelegate::channelTypeDialogue(const Notification&) {}
void OstrellaAppDelegate::loadVizDataFromFile(const Notification&) {}
void OstrellaAppDelegate::WYSIWYGContentsDidChange(const Notification&) {}
void OstrellaAppDelegate::tvOutSafeModePrefDidChange(const Notification&) {}
void OstrellaAppDelegate::globalMIDILearnDidEnable(const Notification&) {}
void OstrellaAppDelegate::singleMIDILearnDidEnable(const Notification&) {}
void OstrellaAppDelegate::stackPlaybackMIDILearnDidEnable(const Notification&) {}
void OstrellaAppDelegate::popupInputControlLearnView(const Notification&) {}
void OstrellaAppDelegate::popupInputControlLearnDetailView(const Notification&) {}
void OstrellaAppDelegate::popupInputControlLearnEndColorDetailView(const Notification&) {}
void OstrellaAppDelegate::popupInputControlLearnStartColorDetailView(const Notification&) {}
void OstrellaAppDelegate::popupInputControlLearnXYComboDetailView(const Notification&) {}
void OstrellaAppDelegate::popupInputControlLearnExtrasDetailView(const Notification&) {}
void OstrellaAppDelegate::reloadControlsPopups() {}
void OstrellaAppDelegate::turnOffFileSharing()
{
    screens_.fileServer->turnOffSharing();
}
void OstrellaAppDelegate::checkAndCopyProjectsFromRootFolder() {}
void OstrellaAppDelegate::resetCoverFlow() {}

// Opened from a mixer column's audio button; a locked edited cue asks to be unlocked instead.
void OstrellaAppDelegate::openSoundControl(const Notification& notification)
{
    output_->jumpToLastSelectedEditableCue();
    if (output_->editedCueIsLocked()) {
        output_->askToUnlock();
        return;
    }
    screens_.audioTool->presentAudioTool(senderObject(notification));
}

void OstrellaAppDelegate::popUpBPM(const Notification& notification)
{
    screens_.audioTool->presentTapTempo(senderObject(notification));
}

// Opened once, kept for the whole run; without a capture device it stays off.
void OstrellaAppDelegate::startAudio()
{
    if (!masterAudioController_)
        masterAudioController_ = std::make_unique<AudioController>(ALSACaptureDevice::systemInput());
}

// The rotation's duration comes as the object; without one the selector changes at once.
void OstrellaAppDelegate::willRotateUIAnimated(const Notification& notification)
{
    const float* duration = notification.objectAs<float>();
    screens_.mainWindow->layoutOutputModeSwitch(duration ? *duration : 0.0);
}

// The editable cue becomes the active one first, so that the panel edits what it shows.
void OstrellaAppDelegate::mixerTrackDoubleTapped(const Notification& notification)
{
    const TrackPtr* track = notification.objectAs<TrackPtr>();
    if (!track || !*track)
        return;
    jumpToLastSelectedEditableCue();
    screens_.trackDetail->loadDetailViewForTrack(*track, true);
}

void OstrellaAppDelegate::trackDetailsViewNeedReresh(const Notification&)
{
    screens_.trackDetail->trackDetailsViewNeedReresh();
}

// A tap on the channel grid may have moved the ends of the shown track's patched block; an
// empty patch counts as (0, 0), which the frame builder derives anew.
void OstrellaAppDelegate::updateChannelCount(const Notification&)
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
void OstrellaAppDelegate::valueDisplayChange(const Notification&)
{
    screens_.mixer->updateTrackInfo();
    screens_.trackDetail->updateTrackInfo();
}

void OstrellaAppDelegate::faderRangeRemappingTookPlace(const Notification&)
{
    Log::info("Fader range remapping took place");
    screens_.mixer->updateTrackInfo();
}

void OstrellaAppDelegate::deleteFromMixer(const Notification& notification)
{
    const TrackPtr* track = notification.objectAs<TrackPtr>();
    if (!track || !*track)
        return;
    state_.selection.itemToDelete = *track;
    const auto text = &LocalizedStrings::localizedString;
    screens_.alerts->present({text(kConfirmDeleteTitle), text(kDeleteTrackMessage), text(ButtonTitle::kCancel), {text(ButtonTitle::kOK)}, 0,
            [this, alive = std::weak_ptr(lifetime_)](int buttonIndex) {
                if (!alive.expired())
                    answerTrackDeletion(buttonIndex);
            }});
}

// The track is read when the answer comes: the last delete asked for is the one carried out.
void OstrellaAppDelegate::answerTrackDeletion(int buttonIndex)
{
    if (buttonIndex == kOKButtonIndex) {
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

void OstrellaAppDelegate::removeItemFromCueSceneMasterView(const CuePtr& cue)
{
    cueCommands_->removeItemFromCueSceneMasterView(cue);
}

void OstrellaAppDelegate::updateCueScenePageControl(const Notification&)
{
    cueCommands_->updateCueScenePageControl();
}

void OstrellaAppDelegate::deleteFromCueScenes(const Notification& notification)
{
    if (const CuePtr* cue = notification.objectAs<CuePtr>())
        cueCommands_->deleteFromCueScenes(*cue);
}

namespace {
CueDetailScreen* detailScreenOf(const Notification& notification)
{
    CueDetailScreen* const* screen = notification.objectAs<CueDetailScreen*>();
    return screen ? *screen : nullptr;
}
} // namespace

void OstrellaAppDelegate::freezeCueData(const Notification& notification)
{
    cueCommands_->freezeCueData(detailScreenOf(notification));
}

void OstrellaAppDelegate::unfreezeCueData(const Notification& notification)
{
    cueCommands_->unfreezeCueData(detailScreenOf(notification));
}
