#include "core/OstrellaAppDelegate.h"

// Handlers of the output, cue loading, crossfades and stack playback. An empty body is work
// still to come: it gets its behaviour here by forwarding to the engine component.

void OstrellaAppDelegate::outputDataDidChange(const Notification&) {}
void OstrellaAppDelegate::outputDataDidChangeFromFader(const Notification&) {}
void OstrellaAppDelegate::createTransitionFromCues(const Notification&) {}
void OstrellaAppDelegate::startStackPlayback(const Notification&) {}
void OstrellaAppDelegate::stopStackPlayback(const Notification&) {}
void OstrellaAppDelegate::forwardInCueStack(const Notification&) {}
void OstrellaAppDelegate::backwardInCueStack(const Notification&) {}
void OstrellaAppDelegate::resetPositionInCueStack(const Notification&) {}
void OstrellaAppDelegate::resetAllCueStacksPlayback(const Notification&) {}
void OstrellaAppDelegate::changeCueStackSelectionIndex(const Notification&) {}
void OstrellaAppDelegate::changePlayStackSelectionIndex(const Notification&) {}
void OstrellaAppDelegate::loopModeDidChange(const Notification&) {}
void OstrellaAppDelegate::startProgressTimer(const Notification&) {}
void OstrellaAppDelegate::stopProgressTimer(const Notification&) {}
void OstrellaAppDelegate::startTransitionProgressTimer(const Notification&) {}
void OstrellaAppDelegate::stopTransitionProgressTimer(const Notification&) {}
void OstrellaAppDelegate::loadCueScene(const Notification&) {}
void OstrellaAppDelegate::soloTrack(const Notification&) {}
void OstrellaAppDelegate::unSoloTrack(const Notification&) {}
void OstrellaAppDelegate::gesturePinchIn(const Notification&) {}
void OstrellaAppDelegate::loadCue(const CuePtr&, bool) {}
void OstrellaAppDelegate::stopOutputTimer() {}
