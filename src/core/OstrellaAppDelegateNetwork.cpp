#include "core/OstrellaAppDelegate.h"

#include "core/screens/AlertScreen.h"
#include "show/NotificationNames.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/ReachabilityMonitor.h"

// Handlers of the Art-Net and sACN senders and DMX input: they forward to the senders'
// activation (SenderActivation) and the Art-Net network component (ArtNetNetwork).

void OstrellaAppDelegate::artNetPollDidReply(const Notification& notification)
{
    network_.artNetPollDidReply(notification);
}

void OstrellaAppDelegate::nodeEnabledDidChange(const Notification&) { network_.nodeEnabledDidChange(); }
void OstrellaAppDelegate::sACNEnabledDidChange(const Notification&) { network_.sACNEnabledDidChange(); }
void OstrellaAppDelegate::passthroughEnabledDidChange(const Notification&) { network_.passthroughEnabledDidChange(); }
void OstrellaAppDelegate::sACNOutPortAddressDidChange(const Notification&) { network_.sACNOutPortAddressDidChange(); }
void OstrellaAppDelegate::sACNOutPortPriorityDidChange(const Notification&) { network_.sACNOutPortPriorityDidChange(); }
void OstrellaAppDelegate::subnetDidChange(const Notification&) { network_.subnetDidChange(); }
void OstrellaAppDelegate::inPortAddressDidChange(const Notification&) { network_.inPortAddressDidChange(); }
void OstrellaAppDelegate::outPortAddressDidChange(const Notification&) { network_.outPortAddressDidChange(); }
void OstrellaAppDelegate::fpsDidChange(const Notification&) { network_.fpsDidChange(); }
void OstrellaAppDelegate::nodeNameDidChange(const Notification&) { network_.nodeNameDidChange(); }
void OstrellaAppDelegate::nodeInputEnabledDidChange(const Notification&) { network_.nodeInputEnabledDidChange(); }
void OstrellaAppDelegate::nodeOutputEnabledDidChange(const Notification&) { network_.nodeOutputEnabledDidChange(); }
void OstrellaAppDelegate::changeSavePowerSettings(const Notification&) { network_.changeSavePowerSettings(); }
void OstrellaAppDelegate::turnFileServerOn(const Notification&) { network_.turnFileServerOn(); }
void OstrellaAppDelegate::turnFileServerOff(const Notification&) { network_.turnFileServerOff(); }

void OstrellaAppDelegate::inputDataDidUpdate(const Notification& notification)
{
    artNet_.input().inputDataDidUpdate(notification);
}

void OstrellaAppDelegate::buildCueSceneForRecordedInput(const Notification& notification)
{
    artNet_.input().buildCueSceneForRecordedInput(&notification);
}

void OstrellaAppDelegate::reRecordInputForCue(const Notification& notification)
{
    if (artNet_.input().reRecordInputForCue(notification))
        NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange);
}

void OstrellaAppDelegate::activateArtNet()
{
    network_.activateArtNet();
}

void OstrellaAppDelegate::startReachabilityMonitoring()
{
    ReachabilityMonitor& monitor = ReachabilityMonitor::reachabilityForLocalWiFi();
    NotificationCenter::defaultCenter().addObserver(ReachabilityMonitor::changedNotification, &monitor,
        [this](const Notification& notification) { reachabilityChanged(notification); }, this);
    monitor.startNotifier();
}

void OstrellaAppDelegate::reachabilityChanged(const Notification&)
{
    network_.reachabilityChanged();
}

void OstrellaAppDelegate::setArtNetNodeInBackgroundMode(bool inBackground)
{
    network_.setArtNetNodeInBackgroundMode(inBackground);
}

std::optional<bool> OstrellaAppDelegate::stopAndReleaseSenders()
{
    return network_.stopAndReleaseSenders();
}

void OstrellaAppDelegate::presentAlert(const QString& title, const QString& message, const QString& button)
{
    Alert alert;
    alert.title = title;
    alert.message = message;
    alert.cancelButtonTitle = button;
    screens_.alerts->present(std::move(alert));
}
