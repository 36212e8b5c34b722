#include "core/OstrellaAppDelegate.h"

#include "core/NotificationNames.h"
#include "core/screens/CuePagesScreen.h"
#include "core/screens/MainWindowScreen.h"
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

// Handlers that act on the screens. An empty body is work still to come: it gets its
// behaviour here, through the screen interfaces (core/screens), when its screen is built.

void OstrellaAppDelegate::reloadMasterViewController(const Notification&) {}
void OstrellaAppDelegate::willRotateUIAnimated(const Notification&) {}
void OstrellaAppDelegate::updateCueScenePageControl(const Notification&) {}
void OstrellaAppDelegate::loadOtherDocumentFromFile(const Notification&) {}
void OstrellaAppDelegate::valueDisplayChange(const Notification&) {}
void OstrellaAppDelegate::mixerViewDoesNeedUpdate(const Notification&) {}
void OstrellaAppDelegate::unfreezeCueData(const Notification&) {}
void OstrellaAppDelegate::freezeCueData(const Notification&) {}
void OstrellaAppDelegate::openStartColorPicker(const Notification&) {}
void OstrellaAppDelegate::openEndColorPicker(const Notification&) {}
void OstrellaAppDelegate::enterFlowCoverMode(const Notification&) {}
// The cover flow comes with its screens.
void OstrellaAppDelegate::enterFlowCoverMode() {}
void OstrellaAppDelegate::exitFlowCoverMode() {}
void OstrellaAppDelegate::updateCoverFlow(const Notification&) {}
void OstrellaAppDelegate::updateChannelCount(const Notification&) {}
void OstrellaAppDelegate::mixerEditTrackPower(const Notification&) {}
void OstrellaAppDelegate::mixerEditTrackXPower(const Notification&) {}
void OstrellaAppDelegate::mixerEditTrackYPower(const Notification&) {}
void OstrellaAppDelegate::groupDidDoubleTap(const Notification&) {}
void OstrellaAppDelegate::openSoundControl(const Notification&) {}
void OstrellaAppDelegate::openFocusControl(const Notification&) {}
void OstrellaAppDelegate::viewCueSceneDetail(const Notification&) {}
void OstrellaAppDelegate::deleteFromMixer(const Notification&) {}
void OstrellaAppDelegate::deleteFromCueScenes(const Notification&) {}
void OstrellaAppDelegate::faderRangeRemappingTookPlace(const Notification&) {}
void OstrellaAppDelegate::gestureSwipeLeft(const Notification&) {}
void OstrellaAppDelegate::gestureSwipeRight(const Notification&) {}
void OstrellaAppDelegate::gestureSwipeUp(const Notification&) {}
void OstrellaAppDelegate::gestureSwipeDown(const Notification&) {}
void OstrellaAppDelegate::gestureDoubleTap(const Notification&) {}
void OstrellaAppDelegate::gesturePinchOut(const Notification&) {}
void OstrellaAppDelegate::externalScreenDidUpdate(const Notification&) {}
void OstrellaAppDelegate::loadFixtureFromFile(const Notification&) {}
void OstrellaAppDelegate::channelTypeDialogue(const Notification&) {}
void OstrellaAppDelegate::trackDetailsViewNeedReresh(const Notification&) {}
void OstrellaAppDelegate::removeSaveFixturePopUp(const Notification&) {}
void OstrellaAppDelegate::mixerTrackDoubleTapped(const Notification&) {}
void OstrellaAppDelegate::loadVizDataFromFile(const Notification&) {}
void OstrellaAppDelegate::WYSIWYGContentsDidChange(const Notification&) {}
void OstrellaAppDelegate::popUpBPM(const Notification&) {}
void OstrellaAppDelegate::tvOutSafeModePrefDidChange(const Notification&) {}
void OstrellaAppDelegate::reloadControlsPopups() {}
void OstrellaAppDelegate::startAudio() {}
void OstrellaAppDelegate::turnOffFileSharing() {}
void OstrellaAppDelegate::checkAndCopyProjectsFromRootFolder() {}
void OstrellaAppDelegate::resetCoverFlow() {}

void OstrellaAppDelegate::removeItemFromCueSceneMasterView(const CuePtr& cue)
{
    CueList& cues = show_.cueScenes;
    const auto entry = std::find(cues.begin(), cues.end(), cue);
    if (entry == cues.end())
        return;
    cues.erase(entry);
    show_.itemToDelete = nullptr;
    if (CuePagesScreen* cuePages = show_.screens.cuePages) {
        cuePages->deleteItem(cue, true);
        if (cues.empty())
            cuePages->loadScrollViewWithPage(0);
        if (show_.screens.mainWindow)
            show_.screens.mainWindow->setCuePageControlNumberOfPages(cuePages->numberOfTotalPages());
    }
    NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange);
}

// Answered by doing nothing.
void OstrellaAppDelegate::moveCuePopUpToCorrectLocation(const Notification&) {}
void OstrellaAppDelegate::movePopUpToCorrectLocation(const Notification&) {}
void OstrellaAppDelegate::blackoutTrack(const Notification&) {}
