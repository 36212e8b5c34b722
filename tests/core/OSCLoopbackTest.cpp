#include "ArtNetTestPeer.h"
#include "OSCTestBytes.h"
#include "ShowFixtures.h"
#include "artnet/ArtNetPacket.h"
#include "remote/OSCClient.h"
#include "show/SettingsKeys.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

// OSC from a plain socket of the test's own, through the console's input service and the
// controller, out on the network as Art-Net: all on loopback in a network namespace of its
// own.
using namespace ShowFixtures;

namespace {
constexpr quint16 kOSCPort = 8000;
// The ArtDmx data begin at byte 18.
constexpr size_t kChannelOne = 18;

using OSCLoopbackTest = ControllerTest;

TEST_F(OSCLoopbackTest, AFaderMessageChangesTheFrameOnTheNetwork)
{
    const TrackPtr track = dimmer(0.0f);
    (*track->channels())[0]->setType(KVDMXChannel::Power);
    setTracks({track});
    UdpTestSocket artNetReceiver("0.0.0.0", ArtNet::kUdpPort);
    UdpTestSocket oscSender("127.0.0.1", 0);
    UserDefaults& settings = UserDefaults::standard();
    settings.setBool(SettingsKey::NodeEnabled, true);
    settings.setBool(SettingsKey::OSCInputEnabled, true);
    settings.setInteger(SettingsKey::OSCInputPort, kOSCPort);

    controller->network().activateArtNet();
    controller->subscribeOSCInput();
    controller->engine().resetTimer();
    ASSERT_NE(controller->oscMasterClient(), nullptr);
    ASSERT_TRUE(controller->oscMasterClient()->isRunning());

    const QByteArray datagram = OSCTestBytes::message("/tracks/1/fader", {1.0f});
    ASSERT_TRUE(
        oscSender.sendTo(std::span(reinterpret_cast<const uint8_t*>(datagram.constData()), size_t(datagram.size())),
            "127.0.0.1", kOSCPort));

    int channelOne = -1;
    for (const QDeadlineTimer deadline(kPatience); channelOne != 255 && !deadline.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (const auto artDmx = nextArtDmx(artNetReceiver, 20); artDmx && artDmx->size() > kChannelOne)
            channelOne = (*artDmx)[kChannelOne];
    }
    EXPECT_EQ(track->power(), 255.0f);
    EXPECT_EQ(channelOne, 255);

    controller->engine().invalidateTimer();
    controller->unsubscribeOSCInput();
    controller->network().stopAndReleaseSenders();
}
} // namespace
