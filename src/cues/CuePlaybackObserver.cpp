/*
 * Forwards each crossfade progress report unchanged to the grid, which finds the pad.
 */
#include "cues/CuePlaybackObserver.h"

#include "cues/CueSceneView.h"

void CuePlaybackObserver::setCueProgress(
    const std::shared_ptr<QTXOstrellaCue>& from, const std::shared_ptr<QTXOstrellaCue>& to, float percentComplete)
{
    grid_.setCueProgress(from, to, percentComplete);
}
