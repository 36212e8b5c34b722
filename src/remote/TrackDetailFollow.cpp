/*
 * Brings the track detail panel and the window title in line with the editable cue, reading the
 * item name from the panel itself.
 */
#include "remote/TrackDetailFollow.h"

#include "remote/TrackDetailTitle.h"
#include "screens/MainWindowScreen.h"
#include "screens/TrackDetailScreen.h"
#include "show/QTXOstrellaCue.h"

void TrackDetailFollow::followEditableCue(
    TrackDetailScreen& detail, MainWindowScreen& window, const CuePtr& editableCue, bool inMIDILearnMode)
{
    detail.updateTrackInfo();
    window.setTrackTitle(TrackDetailTitle::forItem(detail.representedItemName(), inMIDILearnMode, editableCue));
    // Without an editable cue the panel is unlocked.
    detail.setIsLocked(editableCue && editableCue->isLocked());
}
