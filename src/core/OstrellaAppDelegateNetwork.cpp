#include "core/OstrellaAppDelegate.h"

// Handlers of the Art-Net and sACN senders and DMX input. An empty body is work still to
// come: it gets its behaviour here by forwarding to the network component.

void OstrellaAppDelegate::artNetPollDidReply(const Notification&) {}
void OstrellaAppDelegate::nodeEnabledDidChange(const Notification&) {}
void OstrellaAppDelegate::sACNEnabledDidChange(const Notification&) {}
void OstrellaAppDelegate::passthroughEnabledDidChange(const Notification&) {}
void OstrellaAppDelegate::sACNOutPortAddressDidChange(const Notification&) {}
void OstrellaAppDelegate::sACNOutPortPriorityDidChange(const Notification&) {}
void OstrellaAppDelegate::subnetDidChange(const Notification&) {}
void OstrellaAppDelegate::inPortAddressDidChange(const Notification&) {}
void OstrellaAppDelegate::outPortAddressDidChange(const Notification&) {}
void OstrellaAppDelegate::fpsDidChange(const Notification&) {}
void OstrellaAppDelegate::nodeNameDidChange(const Notification&) {}
void OstrellaAppDelegate::inputDataDidUpdate(const Notification&) {}
void OstrellaAppDelegate::nodeInputEnabledDidChange(const Notification&) {}
void OstrellaAppDelegate::nodeOutputEnabledDidChange(const Notification&) {}
void OstrellaAppDelegate::changeSavePowerSettings(const Notification&) {}
void OstrellaAppDelegate::turnFileServerOn(const Notification&) {}
void OstrellaAppDelegate::turnFileServerOff(const Notification&) {}
void OstrellaAppDelegate::buildCueSceneForRecordedInput(const Notification&) {}
void OstrellaAppDelegate::reRecordInputForCue(const Notification&) {}

void OstrellaAppDelegate::activateArtNet() {}
void OstrellaAppDelegate::startReachabilityMonitoring() {}
void OstrellaAppDelegate::setArtNetNodeInBackgroundMode(bool) {}
bool OstrellaAppDelegate::stopAndReleaseSenders() { return false; }
