/*
 * Passes a track, its position and the track count to the controller.
 */
#include "shell/OutputItemTrackControls.h"

void OutputItemTrackControls::setTrack(const TrackPtr& track, int position, int count)
{
    controller_.setRepresentedItem(track);
    controller_.setTrackPos(position);
    controller_.setTrackCount(count);
}
