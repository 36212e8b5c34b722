/*
 * Carries DMX input re-recording, local network changes and alerts between the application and the
 * components that handle them. A network change arrives as a notification and is passed on to the
 * network component.
 */
#include "core/OstrellaAppDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/ReachabilityMonitor.h"
#include "screens/AlertScreen.h"
#include "show/NotificationNames.h"

// The Art-Net and sACN senders and DMX input: the work forwards to the senders' activation
// (SenderActivation) and the Art-Net network component (ArtNetNetwork).

void OstrellaAppDelegate::reRecordInputForCue(const Notification& notification)
{
    // The refresh is posted only when the input answers true.
    if (artNet_.input().reRecordInputForCue(notification))
        NotificationCenter::defaultCenter().post(NotificationName::OutputDataDidChange);
}

void OstrellaAppDelegate::startReachabilityMonitoring()
{
    ReachabilityMonitor& monitor = ReachabilityMonitor::reachabilityForLocalWiFi();
    // The observer is registered before the notifier starts, so a change reported during the start
    // still reaches reachabilityChanged().
    NotificationCenter::defaultCenter().addObserver(
        ReachabilityMonitor::changedNotification, &monitor, [this] { reachabilityChanged(); }, this);
    monitor.startNotifier();
}

void OstrellaAppDelegate::reachabilityChanged()
{
    network_.reachabilityChanged();
}

void OstrellaAppDelegate::presentAlert(const QString& title, const QString& message, const QString& button)
{
    Alert alert;
    alert.title = title;
    alert.message = message;
    alert.cancelButtonTitle = button;
    screens_.alerts->present(std::move(alert));
}
