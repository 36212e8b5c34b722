/*
 * Carries out the cue screens' commands on the show's cue list and then brings pages, page
 * control, mixer and cover flow into line with it. Deletion runs in two parts: the question stores
 * the cue in the selection, and the answer, arriving later, reads it from there. The show's last
 * selected editable cue is mirrored in the cue pages, so the methods that change it here set both.
 * A batch import calls addCueSceneQuick for each cue and finishBatchLoadingCues once at the end.
 */
#include "core/CueCommands.h"

#include "core/CoverFlowCommands.h"
#include "core/OutputController.h"
#include "core/ShowSelection.h"
#include "engine/DmxFrameMath.h"
#include "engine/OutputEngine.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "screens/AlertScreen.h"
#include "screens/CueDetailScreen.h"
#include "screens/CuePagesScreen.h"
#include "screens/MainWindowScreen.h"
#include "screens/MixerScreen.h"
#include "screens/TrackDetailScreen.h"
#include "show/NotificationNames.h"
#include "show/ShowData.h"

#include <algorithm>
#include <cmath>

namespace {
const QString kConfirmDeleteTitle = QStringLiteral("Confirm Delete");
const QString kDeleteCueMessage = QStringLiteral("Delete this cue?");
const QString kLockTitle = QStringLiteral("Lock");
const QString kUnlockTitle = QStringLiteral("Unlock");
// The only answer that deletes; any other index leaves the cue in the show.
constexpr int kOKButtonIndex = 1;

// A cue without a stored type counts as recorded from tracks. The cue must not be null.
int cueType(const CuePtr& cue)
{
    return cue->cueType().value_or(QTXOstrellaCue::FromTracks);
}

void post(Topic<NoPayload> topic)
{
    NotificationCenter::defaultCenter().post(topic);
}

// type_identity_t keeps the object out of template deduction: the topic alone fixes the payload
// type, and the object converts to it.
template <class Payload> void post(Topic<Payload> topic, std::type_identity_t<Payload> object)
{
    NotificationCenter::defaultCenter().post(topic, std::move(object));
}
} // namespace

CueCommands::CueCommands(ShowData& show, ShowSelection& selection, OutputEngine& engine, OutputController& output,
    CoverFlowCommands& coverFlow, Screens screens)
    : show_(show)
    , selection_(selection)
    , engine_(engine)
    , output_(output)
    , coverFlow_(coverFlow)
    , screens_(screens)
{
}

// The page nearest the offset; exactly half a page counts for the next one.
void CueCommands::updateCueScenePageControl()
{
    CuePagesScreen& pages = *screens_.cuePages;
    screens_.mainWindow->setCuePageControlNumberOfPages(pages.numberOfTotalPages());
    const double width = pages.contentWidth();
    // With pages 320 wide, offset 159 gives floor(-1/320) + 1 = 0 and offset 160 gives floor(0) +
    // 1 = 1. A width of 0 yields page 0 instead of a division by zero.
    const int page = width > 0 ? int(std::floor((pages.contentOffsetX() - width / 2) / width)) + 1 : 0;
    screens_.mainWindow->setCuePageControlCurrentPage(page);
    pages.setCurrentPage(page);
}

std::optional<QString> CueCommands::lockCueAction()
{
    const CuePtr cue = selection_.currentCueEdit;
    if (!cue || cueType(cue) != QTXOstrellaCue::FromTracks)
        return std::nullopt;
    const bool locked = !cue->isLocked();
    cue->setIsLocked(locked);
    post(NotificationName::ShowContentDidChange);
    // The mixer shows the editable cue, so its locked view changes only when that is the cue being
    // locked or unlocked.
    if (cue == show_.lastSelectedEditableCue)
        screens_.mixer->setShowsLockedView(locked);
    return LocalizedStrings::localizedString(locked ? kUnlockTitle : kLockTitle);
}

void CueCommands::reloadCueView()
{
    if (!selection_.currentCueEdit)
        return;
    screens_.cuePages->updateCueInfoForCue(selection_.currentCueEdit);
    coverFlow_.cueRenamed(selection_.currentCueEdit);
}

bool CueCommands::checkForNameAvailability(const QString& name) const
{
    // True means the name is taken. A cue without a name matches nothing, not even an empty name.
    return std::any_of(
        show_.cueScenes.begin(), show_.cueScenes.end(), [&](const CuePtr& cue) { return cue && cue->name() == name; });
}

void CueCommands::deleteFromCueScenes(const CuePtr& cue)
{
    if (!cue)
        return;
    // Kept in the selection because the alert's answer brings only a button index. Cancelling
    // leaves it set, and the next question overwrites it.
    selection_.cueToDelete = cue;
    const auto text = &LocalizedStrings::localizedString;
    screens_.alerts->present(
        {text(kConfirmDeleteTitle), text(kDeleteCueMessage), text(ButtonTitle::kCancel), {text(ButtonTitle::kOK)}, 0,
            lifetime_.guarded<int>([this](int buttonIndex) { answerCueDeletion(buttonIndex); })});
}

// The cue is read when the answer comes: the last delete asked for is the one carried out.
void CueCommands::answerCueDeletion(int buttonIndex)
{
    // A copy is needed: removeItemFromCueSceneMasterView resets cueToDelete before it hands the
    // cue to the pages, and a reference to that member would be null by then.
    const CuePtr cue = selection_.cueToDelete;
    if (buttonIndex != kOKButtonIndex || !cue)
        return;
    if (cue == show_.lastSelectedEditableCue) {
        show_.lastSelectedEditableCue = nullptr;
        // A locked cue's overlay would go on refusing fader moves with no cue left to unlock.
        screens_.mixer->setShowsLockedView(false);
        screens_.cuePages->setLastSelectedEditableCue(nullptr);
    }
    // Cleared in the selection and in the pages alike, so neither goes on pointing to a cue that
    // has left the show.
    if (cue == selection_.selectedCue) {
        selection_.selectedCue = nullptr;
        screens_.cuePages->setSelectedCue(nullptr);
    }
    removeItemFromCueSceneMasterView(cue);
    // The toolbar follows what is left; edit mode stays as it is.
    show_.views().showContentChanged(!show_.isEmpty());
    if (show_.isEmpty())
        screens_.mainWindow->showMasterToolbar();
    // Comes after the removal because the external cover flow is rebuilt from the cue list as it
    // is now.
    coverFlow_.resetCoverFlow();
}

// The argument must not refer to an element of cueScenes or to cueToDelete, since both are changed
// before the cue is last used. A cue not in the list changes nothing, and no notification is
// posted.
void CueCommands::removeItemFromCueSceneMasterView(const CuePtr& cue)
{
    CueList& cues = show_.cueScenes;
    const auto entry = std::find(cues.begin(), cues.end(), cue);
    if (entry == cues.end())
        return;
    cues.erase(entry);
    selection_.cueToDelete = nullptr;
    CuePagesScreen& pages = *screens_.cuePages;
    pages.deleteItem(cue, true);
    if (cues.empty()) {
        pages.unloadAllPages();
        pages.loadScrollViewWithPage(0);
    }
    screens_.mainWindow->setCuePageControlNumberOfPages(pages.numberOfTotalPages());
    post(NotificationName::OutputDataDidChange);
}

void CueCommands::freezeCueData(CueDetailScreen* screen)
{
    const CuePtr cue = screen ? screen->representedCue() : nullptr;
    if (cue) {
        CueTrackContent& content = show_.cueContent();
        if (screen->representsStackItem()) {
            // A cue opened from a stack is only marked dirty and does not take its levels from
            // updateLevelDataForCue; its track data is still updated below.
            cue->setIsDirty(true);
        } else {
            content.updateLevelDataForCue(cue);
        }
        // Must run while the cue still has its old type and track tables; the lines below replace
        // the tables with empty ones.
        content.updateTrackDataForCue(cue);
        cue->setCueType(QTXOstrellaCue::Frozen);
        cue->setIsTracksetLoaded(false);
        cue->setIsActive(false);
        // Once frozen, the cue is no longer of the type lockCueAction accepts, so a lock left on
        // could not be switched off there.
        cue->setIsLocked(false);
        cue->setTrackLevels(std::make_shared<QTXOstrellaCue::Levels>());
        cue->setTrackColors(std::make_shared<QTXOstrellaCue::ColorPairs>());
        cue->setTrackStatuses(std::make_shared<QTXOstrellaCue::Statuses>());
        // The master level is baked in once; raising it later leaves the frozen frame as it is.
        const float master = engine_.state().mMasterDMXOutputLevel;
        if (master < 1.0f)
            cue->editDmxdata([master](DmxFrame& frame) { DmxFrameMath::adjustForMasterOutputLevel(frame, master); });
        // A frozen cue cannot stay the one the faders edit, so the show, the mixer's locked view
        // and the pages all let go of it.
        if (cue == show_.lastSelectedEditableCue) {
            show_.lastSelectedEditableCue = nullptr;
            screens_.mixer->setShowsLockedView(false);
            screens_.cuePages->setLastSelectedEditableCue(nullptr);
        }
        screen->dismissPopover(true);
        post(NotificationName::ShowContentDidChange);
    }
    refreshPages();
}

void CueCommands::unfreezeCueData(CueDetailScreen* screen)
{
    const CuePtr cue = screen ? screen->representedCue() : nullptr;
    if (!cue)
        return;
    cue->setCueType(QTXOstrellaCue::FromTracks);
    cue->setIsActive(true);
    cue->setIsDirty(true);
    const CuePtr previous = show_.lastSelectedEditableCue;
    // Only one cue is editable at a time, so the former one is switched off. If it is this same
    // cue it must be skipped, or the setIsActive(true) above would be undone.
    if (previous && previous != cue) {
        previous->setIsActive(false);
        previous->setIsTracksetLoaded(false);
    }
    // Freezing left the cue's level, colour and status tables empty, so it takes up the tracks'
    // present look before it is marked as loaded.
    CueTrackContent& content = show_.cueContent();
    content.updateLevelDataForCue(cue);
    content.updateTrackDataForCue(cue);
    show_.lastSelectedEditableCue = cue;
    screens_.cuePages->setLastSelectedEditableCue(cue);
    cue->setIsTracksetLoaded(true);
    content.updateTrackLevelsForCue(cue, false);
    refreshPages();
    screen->dismissPopover(true);
}

void CueCommands::refreshPages()
{
    screens_.cuePages->updateButtonStatusForCueScenes();
    screens_.cuePages->reloadCurrentPages();
}

// A replaced cue keeps its fade time as it was set: cutting it to whole seconds would change
// the operator's fade.
void CueCommands::addCueSceneQuick(const CuePtr& cue)
{
    if (!cue)
        return;
    // True means a cue of the same name was replaced, and stack items that held the old one must
    // be told to take the new one.
    if (show_.placeCueScene(cue))
        post(NotificationName::ReplaceCueInStackItems, cue);
    cue->setIsActive(true);
    output_.loadCue(cue, false);
    const int pages = screens_.cuePages->numberOfTotalPages();
    screens_.mainWindow->setCuePageControlNumberOfPages(pages);
    screens_.mainWindow->setCuePageControlCurrentPage(pages);
    screens_.cuePages->setCurrentPage(pages);
}

void CueCommands::finishBatchLoadingCues()
{
    CuePagesScreen& pages = *screens_.cuePages;
    pages.setIsInEditMode(false);
    pages.unloadAllPages();
    // The old pages are unloaded before the new items go in, and the page count is read only
    // afterwards, so it matches the imported list.
    pages.setItems(show_.cueScenes);
    const int count = pages.numberOfTotalPages();
    screens_.mainWindow->setCuePageControlNumberOfPages(count);
    // Pages count from 0: three pages give 2, and no pages give 0 rather than -1.
    const int last = std::max(0, count - 1);
    screens_.mainWindow->setCuePageControlCurrentPage(last);
    pages.setCurrentPage(last);
    pages.scrollToPage(last, false);
    screens_.mainWindow->forceInterfaceOrientation();
    pages.reloadCurrentPages();
    selection_.loadedCueName = QString();
    screens_.mainWindow->setEditButtonEnabled(true);
    screens_.mainWindow->setCoverFlowButtonEnabled(true);
    screens_.mixer->setShowsGetStartedView(false);
    post(NotificationName::OutputDataDidChange);
}
