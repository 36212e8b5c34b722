/*
 * Applies a remote cue press or scrub position to the show and brings the screens along. toggleCue
 * flips the cue, posts the notification to load it, then updates the track detail, cue pages and
 * cover flow. scrub turns a position into an index and either moves the shown stack through
 * RemoteStackControl or calls toggleCue.
 */
#include "remote/RemoteCueControl.h"

#include "platform/foundation/NotificationCenter.h"
#include "remote/MIDIValueScaling.h"
#include "remote/RemoteControlOwner.h"
#include "remote/RemoteStackControl.h"
#include "remote/TrackDetailFollow.h"
#include "screens/CoverFlowScreen.h"
#include "screens/CuePagesScreen.h"
#include "screens/MainWindowScreen.h"
#include "screens/TrackDetailScreen.h"
#include "show/NotificationNames.h"
#include "show/ShowData.h"

namespace {
constexpr int kNoCueSelected = -1;
}

RemoteCueControl::RemoteCueControl(ShowData& show, RemoteControlOwner& owner, const RemoteScreens& screens)
    : show_(show)
    , owner_(owner)
    , trackDetail_(screens.trackDetail)
    , cuePages_(screens.cuePages)
    , coverFlow_(screens.coverFlow)
    , mainWindow_(screens.mainWindow)
{
}

void RemoteCueControl::toggleCue(int index, bool inMIDILearnMode, bool moveCoverFlow)
{
    if (index < 0 || index >= int(show_.cueScenes.size()))
        return;
    const CuePtr cue = show_.cueScenes[size_t(index)];
    // Flipped before the post, so that its receivers see the new state.
    cue->setIsActive(!cue->isActive());
    NotificationCenter::defaultCenter().post(NotificationName::LoadCueSceneFromOutputController, cue);
    owner_.reloadControlsPopups();

    const bool detailShown = trackDetail_->isShowing();
    if (detailShown)
        TrackDetailFollow::followEditableCue(
            *trackDetail_, *mainWindow_, show_.lastSelectedEditableCue, inMIDILearnMode);
    cuePages_->scrollToPageOfItem(cue, !detailShown);

    if (moveCoverFlow && coverFlow_->isShown()) {
        // A cue just switched off clears the selection, yet the flow still moves to its index.
        if (!cue->isActive())
            coverFlow_->setSelectedCueIndex(kNoCueSelected);
        coverFlow_->animateToIndex(index, cue->isActive());
    }
}

void RemoteCueControl::scrub(float position, bool inMIDILearnMode, RemoteStackControl& stacks)
{
    if (stacks.isStacksMode()) {
        const int count = stacks.cueCountOf(stacks.shownStackIndex());
        const auto target = count > 1 ? MIDIValueScaling::indexAt(position, count) : std::nullopt;
        // Nearby positions can give the same index, and moving again would halt and restart a
        // running playback.
        if (target && *target != stacks.selectedCueIndex())
            stacks.moveToCue(*target);
        return;
    }
    const auto index = MIDIValueScaling::indexAt(position, int(show_.cueScenes.size()));
    if (!index)
        return;
    const CuePtr& cue = show_.cueScenes[size_t(*index)];
    // A toggle works both ways: without this test, a second position on the same cue would switch
    // it back.
    if (cue == show_.lastSelectedEditableCue || cue == owner_.selectedCue())
        return;
    // False keeps toggleCue from animating the flow to the index, as it is scrolled by the
    // position itself below.
    toggleCue(*index, inMIDILearnMode, false);
    if (coverFlow_->isShown())
        coverFlow_->scrollWithOffset(position, true);
}
