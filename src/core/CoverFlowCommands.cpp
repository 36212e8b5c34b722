/*
 * Runs the cover flow over the show's cue list, where a tile's index is the cue's index in that
 * list. The console's full-screen mode is tracked by two flags: inCoverFlowMode is set when entry
 * begins, coverFlowEntered_ only when the opening callback arrives, and both fall when closing has
 * finished. Between the two, entering again and leaving are both refused. dropCoverFlow clears
 * both at once, which also disarms an opening callback still to come.
 */
#include "core/CoverFlowCommands.h"

#include "core/ControllerState.h"
#include "engine/OutputEngine.h"
#include "platform/foundation/NotificationCenter.h"
#include "screens/CuePagesScreen.h"
#include "screens/MainWindowScreen.h"
#include "show/NotificationNames.h"
#include "show/ShowData.h"

#include <algorithm>

CoverFlowCommands::CoverFlowCommands(ShowData& show, ControllerState& state, OutputEngine& engine, Screens screens)
    : show_(show)
    , state_(state)
    , engine_(engine)
    , screens_(screens)
{
}

int CoverFlowCommands::numberOfImages() const
{
    return int(show_.cueScenes.size());
}

CuePtr CoverFlowCommands::cueAt(int index) const
{
    return index >= 0 && index < numberOfImages() ? show_.cueScenes[size_t(index)] : nullptr;
}

void CoverFlowCommands::didChangeIndex(int index)
{
    // An index outside the list leaves the shown name as it was, while an unnamed cue clears it.
    if (const CuePtr cue = cueAt(index))
        screens_.coverFlow->setCueName(cue->name().value_or(QString()));
}

void CoverFlowCommands::didSelect(int index)
{
    const CuePtr cue = cueAt(index);
    if (!cue)
        return;
    // Switched before the notification is posted, so whoever receives it reads the cue's new
    // state.
    cue->setIsActive(!cue->isActive());
    NotificationCenter::defaultCenter().post(NotificationName::LoadCueSceneFromOutputController, cue);
    screens_.cuePages->scrollToPageOfItem(cue, false);
    screens_.cuePages->reloadCurrentPages();
    screens_.mainWindow->setCuePageControlCurrentPage(screens_.cuePages->pageOfItem(state_.selection.selectedCue));
}

void CoverFlowCommands::cueRenamed(const CuePtr& cue)
{
    CoverFlowScreen& screen = *screens_.coverFlow;
    // The check on cue also keeps a null cue from matching a middle index outside the list, for
    // which cueAt returns null as well.
    if (cue && screen.hasCoverFlow() && cueAt(screen.middleIndex()) == cue)
        screen.setCueName(cue->name().value_or(QString()));
}

CoverFlowScreen::Start CoverFlowCommands::start() const
{
    CoverFlowScreen::Start start;
    const CueList& cues = show_.cueScenes;
    // The first active cue in list order wins: with the second and third of four cues active,
    // offset and selectedIndex are both 1.
    const auto active = std::find_if(cues.begin(), cues.end(), [](const CuePtr& cue) { return cue->isActive(); });
    if (active != cues.end()) {
        start.offset = int(active - cues.begin());
        start.selectedIndex = start.offset;
    }
    if (!cues.empty())
        start.name = cues[size_t(start.offset)]->name().value_or(QString());
    start.blackoutLabelHidden = engine_.state().outputEnabled;
    return start;
}

void CoverFlowCommands::enterFlowCoverMode()
{
    CoverFlowScreen& screen = *screens_.coverFlow;
    if (coverFlowEntered_ || state_.inCoverFlowMode || (screen.hasCoverFlow() && screen.isTVStyle()))
        return;
    // Set before the animation starts, so a second call is refused while the first is still
    // opening.
    state_.inCoverFlowMode = true;
    screen.removeCoverFlow();
    screen.openFullScreen(start(), [this] { coverFlowDidEnter(); });
}

// The external display may have taken the cover flow during the animation (at start-up the
// mode is entered before the external display is built): then nothing is hidden.
void CoverFlowCommands::coverFlowDidEnter()
{
    if (!state_.inCoverFlowMode)
        return;
    screens_.coverFlow->setMainControlsHidden(true);
    coverFlowEntered_ = true;
}

void CoverFlowCommands::exitFlowCoverMode()
{
    if (!coverFlowEntered_)
        return;
    screens_.coverFlow->setMainControlsHidden(false);
    // The flags stay set until the screen reports that it has closed, so the mode cannot be
    // entered again halfway through closing.
    screens_.coverFlow->closeFullScreen([this] { coverFlowExited(); });
}

void CoverFlowCommands::coverFlowExited()
{
    state_.inCoverFlowMode = false;
    coverFlowEntered_ = false;
}

void CoverFlowCommands::dropCoverFlow()
{
    screens_.coverFlow->removeCoverFlow();
    state_.inCoverFlowMode = false;
    coverFlowEntered_ = false;
    screens_.coverFlow->setMainControlsHidden(false);
}

void CoverFlowCommands::resetCoverFlow()
{
    CoverFlowScreen& screen = *screens_.coverFlow;
    if (!screen.hasCoverFlow() || !screen.hasExternalView())
        return;
    // The old cover flow goes first; start() then reads the changed list, so the indices fit the
    // new tiles.
    dropCoverFlow();
    screen.buildExternalCoverFlow(start());
}

void CoverFlowCommands::followLoadedCue(const CuePtr& cue, bool alsoInMode)
{
    CoverFlowScreen& screen = *screens_.coverFlow;
    if (!cue || !screen.hasCoverFlow() || !(screen.hasExternalView() || (alsoInMode && state_.inCoverFlowMode)))
        return;
    const CueList& cues = show_.cueScenes;
    const auto found = std::find(cues.begin(), cues.end(), cue);
    if (found == cues.end())
        return;
    // A cue switched off loses its frame, but the row still moves to its tile.
    if (!cue->isActive())
        screen.setSelectedCueIndex(-1);
    screen.animateToIndex(int(found - cues.begin()), cue->isActive());
}

void CoverFlowCommands::showBlackoutLabel()
{
    if (screens_.coverFlow->isShown())
        screens_.coverFlow->setBlackoutLabelHidden(engine_.state().outputEnabled);
}

void CoverFlowCommands::updateCoverFlow(const CuePtr* cue)
{
    CoverFlowScreen& screen = *screens_.coverFlow;
    if (!screen.hasCoverFlow())
        return;
    // A null pointer means every picture, whereas a cue that is not in the list reloads nothing.
    if (!cue) {
        screen.resetCache();
        return;
    }
    const CueList& cues = show_.cueScenes;
    const auto found = std::find(cues.begin(), cues.end(), *cue);
    if (found != cues.end())
        screen.reloadImageAtIndex(int(found - cues.begin()));
}
