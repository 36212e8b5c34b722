/*
 * Runs the app's controller with its Art-Net and sACN senders and checks which packets still
 * arrive as the two file servers go on and off. sending() measures the traffic on two receiving
 * sockets; expectStatusAgrees() measures it again and compares it with what the controller last
 * told the two recording screens. The HTTP server must leave both protocols running, while the
 * paired server stops both until it is switched off.
 */
#include "ArtNetTestPeer.h"
#include "MulticastTestSocket.h"
#include "TestHome.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "files/FileServerViewController.h"
#include "files/HTTPFileServerViewController.h"
#include "net/E131Packet.h"
#include "platform/foundation/UserDefaults.h"
#include "screens/NetworkStatusWindow.h"
#include "screens/StatusScreen.h"
#include "sharing/SharedFolders.h"
#include "show/SettingsKeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>

#include <gtest/gtest.h>

// The console's senders and the two file servers, with Art-Net and sACN received on the
// loopback of a network namespace of the test's own, and the status light and Status screen
// read at every step.
namespace {
using Bytes = std::vector<uint8_t>;

// How long a protocol may stay quiet before it counts as stopped. It must be longer than the gap
// between two packets of a running sender, or a live output would be taken for a silent one.
constexpr int kSilenceMs = 400;

// Keeps the last notice text and ignores the other calls, so an empty notice means that none
// stands at the moment.
struct StatusRecord : StatusScreen {
    void update() override {}
    void setIsConnected(bool) override {}
    void setIpAddress(const QString&) override {}
    void updateUI() override {}
    void setOutputNotice(const QString& text) override { notice = text; }
    void setSaveNotice(const QString&) override {}
    void setArtnetNodes(const std::vector<std::shared_ptr<ArtNetNodeEntry>>&) override {}

    QString notice;
};

struct StatusLight : NetworkStatusWindow {
    void setStatusImage(const QString& name) override { image = name; }
    void setInputButtonEnabled(bool) override {}
    void hideMessageBezel() override {}
    void removeMessageBezel() override {}
    void showWiFiWarning(const QString&, const QString&) override {}

    QString image;
};

class FileServerOutputTest : public ::testing::Test {
protected:
    FileServerOutputTest()
    {
        // The order matters: stores are reset and defaults registered, then the settings and
        // folders are prepared, and the controller is made after them so that it starts from these
        // values.
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
        SettingsDefaults::registerInStandardStore();
        UserDefaults& settings = UserDefaults::standard();
        for (QLatin1String key : {SettingsKey::NodeEnabled, SettingsKey::NodeOutputEnabled, SettingsKey::sACNEnabled})
            settings.setBool(key, true);
        settings.setBool(SettingsKey::PowerSavingEnabled, false);
        for (const QString& folder : {folders.projects(), folders.fixtures(), folders.html()})
            QDir().mkpath(folder);
        controller = std::make_unique<OstrellaAppDelegate>();
        Screens screens;
        screens.status = status;
        screens.networkStatus = light;
        controller->registerScreens(screens);
    }
    ~FileServerOutputTest() override
    {
        // A destructor's body runs before the members go, so the senders stop while the sockets
        // and both recorders still exist.
        controller->network().stopAndReleaseSenders();
        UserDefaults::resetStandardForTesting();
    }

    // Whether a fresh packet of each protocol arrives (what was queued before is dropped).
    std::pair<bool, bool> sending()
    {
        QCoreApplication::processEvents();
        sACN.receiveUntilQuiet(0);
        while (artNet.receive(0)) {}
        const bool artNetSends = nextArtDmx(artNet, kSilenceMs).has_value();
        bool sACNSends = false;
        // A packet with the terminated option announces the end of a stream and does not count as
        // sending. The loop reads past such packets, and past those that do not parse, until a
        // live one comes or no datagram arrives for 400 ms.
        for (auto datagram = sACN.receive(kSilenceMs); datagram && !sACNSends; datagram = sACN.receive(kSilenceMs))
            sACNSends = E131::parsePacket(*datagram) && !E131::optionTerminated(*datagram);
        return {artNetSends, sACNSends};
    }
    // The status light on and no notice exactly when both protocols send.
    void expectStatusAgrees(const char* step)
    {
        // Once both protocols are checked to agree, the Art-Net result stands for the pair in the
        // light and notice checks.
        const auto [artNetSends, sACNSends] = sending();
        EXPECT_EQ(artNetSends, sACNSends) << step << ": both or neither";
        EXPECT_EQ(light.image, artNetSends ? "status_on.png" : "status_off.png") << step;
        EXPECT_EQ(status.notice.isEmpty(), artNetSends) << step << ": " << status.notice.toStdString();
    }

    MulticastTestSocket sACN = MulticastTestSocket::receiver("239.255.0.1", E131::kPort);
    UdpTestSocket artNet{"0.0.0.0", 6454};
    SharedFolders folders{TestHome::path()};
    StatusRecord status;
    StatusLight light;
    // Declared last and so destroyed first, before the recorders it was given.
    std::unique_ptr<OstrellaAppDelegate> controller;
};

TEST_F(FileServerOutputTest, OutputGoesOnBesideTheHTTPServerAndComesBackWholeAfterThePairedServer)
{
    controller->network().activateArtNet();
    EXPECT_EQ(sending(), std::make_pair(true, true));
    expectStatusAgrees("running");

    HTTPFileServerViewController http(TestHome::path());
    // Port 0 lets the system pick a free port, so the test cannot collide with another server.
    http.setPort(0);
    http.viewWillAppear(false);
    http.toggleSharing(true);
    ASSERT_TRUE(http.sharingEnabled());
    EXPECT_EQ(sending(), std::make_pair(true, true)) << "files are shared while the show goes on";
    expectStatusAgrees("HTTP server on");
    http.turnOffSharing();

    FileServerViewController paired(folders, QHostAddress::LocalHost);
    paired.turnSharingOn();
    ASSERT_TRUE(paired.isServing());
    EXPECT_EQ(sending(), std::make_pair(false, false)) << "the paired server stops both";
    expectStatusAgrees("paired server on");

    paired.toggleSharing(false);
    EXPECT_EQ(sending(), std::make_pair(true, true)) << "both are back";
    expectStatusAgrees("paired server off");
}
} // namespace
