#include "ArtNetTestPeer.h"
#include "MulticastTestSocket.h"
#include "TestHome.h"
#include "net/E131Packet.h"
#include "platform/foundation/UserDefaults.h"
#include "show/SettingsKeys.h"

#include <QProcess>

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>

// The console as it is started from a terminal, headless, in a network namespace of the
// test's own: its frames are received by the test's own sockets.
namespace {
using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr int kStartTimeoutMs = 30000;
constexpr int kFramesPerSecond = 30;
constexpr auto kListenTime = std::chrono::seconds(1);

bool isSACNData(const std::optional<Bytes>& datagram)
{
    return datagram && E131::parsePacket(*datagram).has_value();
}
} // namespace

TEST(ConsoleOutput, SendsArtNetAndSACNAtTheFrameRateUntilStoppedThenEndsTheStream)
{
    UserDefaults& settings = UserDefaults::standard();
    settings.setBool(SettingsKey::sACNEnabled, true);
    settings.setBool(SettingsKey::PowerSavingEnabled, false);
    settings.setInteger(SettingsKey::FPSPref, kFramesPerSecond);
    ASSERT_TRUE(settings.synchronize());
    MulticastTestSocket sACN = MulticastTestSocket::receiver("239.255.0.1", E131::kPort);
    UdpTestSocket artNet("0.0.0.0", 6454);

    QProcess console;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("OSTRELLA_HOME", TestHome::path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    console.setProcessEnvironment(environment);
    console.setProcessChannelMode(QProcess::ForwardedChannels);
    console.start(QStringLiteral(OSTRELLA_EXECUTABLE), {});
    ASSERT_TRUE(console.waitForStarted());

    ASSERT_TRUE(isSACNData(sACN.receive(kStartTimeoutMs))) << "sACN starts once the console is active";
    ASSERT_TRUE(nextArtDmx(artNet, kStartTimeoutMs)) << "and Art-Net with it";
    int packets = 0;
    for (const auto end = Clock::now() + kListenTime; Clock::now() < end;)
        packets += isSACNData(sACN.receive(100)) ? 1 : 0;
    // No more than one packet a frame; a stalled sender sends next to none, while a loaded
    // machine still gets a good part of its frames out.
    EXPECT_GE(packets, kFramesPerSecond / 3) << "the stream goes on";
    EXPECT_LE(packets, kFramesPerSecond * 5 / 4) << "about one packet a frame";

    ::kill(console.processId(), SIGINT);
    const auto tail = sACN.receiveUntilQuiet(1000);
    ASSERT_TRUE(console.waitForFinished(kStartTimeoutMs));
    EXPECT_EQ(console.exitCode(), 0);
    int terminated = 0;
    for (const Bytes& packet : tail)
        terminated += E131::optionTerminated(packet) ? 1 : 0;
    EXPECT_EQ(terminated, 3);
    ASSERT_FALSE(tail.empty());
    EXPECT_TRUE(E131::optionTerminated(tail.back())) << "nothing follows them";
}
