#include "core/OstrellaAppDelegate.h"

#include "core/NotificationNames.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/ReachabilityMonitor.h"

// Handlers of the Art-Net and sACN senders and DMX input. An empty body is work still to
// come: it gets its behaviour here by forwarding to the network component.

void OstrellaAppDelegate::artNetPollDidReply(const Notification& notification)
{
    if (const auto* nodes = notification.objectAs<ArtNetNodeEntryList>())
        artNet_.setArtnetNodeList(*nodes);
}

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

void OstrellaAppDelegate::inputDataDidUpdate(const Notification& notification)
{
    artNet_.input().inputDataDidUpdate(notification);
}

void OstrellaAppDelegate::nodeInputEnabledDidChange(const Notification&) {}
void OstrellaAppDelegate::nodeOutputEnabledDidChange(const Notification&) {}
void OstrellaAppDelegate::changeSavePowerSettings(const Notification&) {}
void OstrellaAppDelegate::turnFileServerOn(const Notification&) {}
void OstrellaAppDelegate::turnFileServerOff(const Notification&) {}

void OstrellaAppDelegate::buildCueSceneForRecordedInput(const Notification& notification)
{
    artNet_.input().buildCueSceneForRecordedInput(&notification);
}

void OstrellaAppDelegate::reRecordInputForCue(const Notification& notification)
{
    if (artNet_.input().reRecordInputForCue(notification))
        NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange);
}

// The Art-Net half of the senders' start; the sACN sender and the OSC input come with their
// own components.
void OstrellaAppDelegate::activateArtNet()
{
    artNet_.activateArtNet(engine_.state().dmxdata);
    engine_.state().outputChanged = true;
}

void OstrellaAppDelegate::startReachabilityMonitoring()
{
    ReachabilityMonitor::reachabilityForLocalWiFi().startNotifier();
}

void OstrellaAppDelegate::setArtNetNodeInBackgroundMode(bool inBackground)
{
    artNet_.setInBackgroundMode(inBackground);
}

bool OstrellaAppDelegate::stopAndReleaseSenders()
{
    return artNet_.releaseNode();
}
