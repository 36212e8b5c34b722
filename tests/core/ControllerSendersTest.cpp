/*
 * Changes settings and posts notifications, then looks at what became of the Art-Net and sACN
 * senders. The fixture switches sACN on and activates the network, so a test starts with both
 * senders in place. The notifications carry no value, so a changed setting has to be written
 * before its notification is posted.
 */
#include "ShowFixtures.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/ReachabilityMonitor.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

// The controller's sender handlers reached through the notification bus, with real senders on
// loopback in a network namespace of the test's own.
using namespace ShowFixtures;

namespace {
class ControllerSendersTest : public ControllerTest {
protected:
    ControllerSendersTest()
    {
        // The setting and the alert recorder are in place before activation, so sACN comes up with
        // it and an alert raised on the way is recorded.
        settings().setBool(SettingsKey::sACNEnabled, true);
        controller->registerScreens(Screens{.alerts = &alerts});
        controller->network().activateArtNet();
    }

    static UserDefaults& settings() { return UserDefaults::standard(); }
    static void post(Topic<NoPayload> topic, const void* sender = nullptr)
    {
        NotificationCenter::defaultCenter().post(topic, {}, sender);
    }
    // A raw pointer for a check on the spot: it does not keep the node alive, so fetch it again
    // after a post that may release it.
    ARTNETMasterNode* node() { return controller->artNet().artnetMasterNode().get(); }
    sACNMasterController* sACN() { return controller->network().sACNMasterNode(); }

    RecordedAlerts alerts;
};

TEST_F(ControllerSendersTest, OutputSettingsReachTheSendersThroughTheirNotifications)
{
    ASSERT_TRUE(node() && node()->isConnected());
    ASSERT_TRUE(sACN() && sACN()->isConnected());
    EXPECT_TRUE(alerts.titles.isEmpty());

    settings().setInteger(SettingsKey::FPSPref, 25);
    post(NotificationName::FPSDidChange);
    EXPECT_EQ(controller->engine().state().frameRate, 25.0f);
    EXPECT_EQ(node()->frameRate(), 25u);
    EXPECT_EQ(sACN()->frameRate(), 25u);

    settings().setBool(SettingsKey::sACNEnabled, false);
    post(NotificationName::sACNEnabledDidChange);
    EXPECT_FALSE(sACN());
    post(NotificationName::MasterNodeEnabledDidChange);
    EXPECT_FALSE(node());
    EXPECT_FALSE(controller->engine().isSenderAvailable());
}

TEST_F(ControllerSendersTest, ANetworkChangeTheMonitorReportsEndsArtNetAndRestartsSACN)
{
    controller->startReachabilityMonitoring();
    // Posted by hand with the local Wi-Fi monitor as its sender, so the test needs no real change
    // of network.
    post(ReachabilityMonitor::changedNotification, &ReachabilityMonitor::reachabilityForLocalWiFi());

    EXPECT_FALSE(node());
    EXPECT_FALSE(settings().boolForKey(SettingsKey::NodeEnabled));
    EXPECT_TRUE(settings().boolForKey(SettingsKey::sACNEnabled));
    ASSERT_TRUE(sACN()) << "sACN is switched on and the network is there";
    EXPECT_TRUE(sACN()->isConnected());
    EXPECT_TRUE(alerts.titles.isEmpty()) << "the network is still there";
}
} // namespace
