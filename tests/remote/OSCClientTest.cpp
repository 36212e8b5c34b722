/*
 * Drives an OSC client from both ends: datagrams go in through a real loopback socket or a fake
 * one, and parsed packets come out as notifications. The fixture observes the message and bundle
 * notifications and collects what they carry in two vectors, which the tests poll with waitUntil
 * because reading happens apart from the send. Tests of ports and publication use real sockets,
 * since they need the system to grant or refuse the port. Parsing tests hand the client the fake
 * socket and deliver bytes to it directly.
 */
#include "remote/OSCClient.h"

#include "FakeDatagramSocket.h"
#include "LogCapture.h"
#include "WaitUntil.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ThreadStart.h"
#include "remote/QTXOSCPacket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int kPort = 8000;

// Passing N - 1 as the length keeps embedded NULs and drops only the literal's terminator:
// "/ab\0\0\0" is an array of 7 and gives 6 bytes.
template <size_t N> QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

FakeDatagramSocket::Bytes bytesOf(const QByteArray& datagram)
{
    return {datagram.begin(), datagram.end()};
}

// A socket of the test's own, outside the code under test: it sends hand-written bytes and
// can hold a port.
class PlainSocket {
public:
    PlainSocket()
        : descriptor_(::socket(AF_INET, SOCK_DGRAM, 0))
    {
    }
    ~PlainSocket() { ::close(descriptor_); }

    bool bind(int localPort)
    {
        const sockaddr_in address = loopback(localPort);
        return ::bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    void sendTo(int remotePort, const QByteArray& datagram)
    {
        const sockaddr_in address = loopback(remotePort);
        // A failed ASSERT returns from sendTo only, so the calling test carries on and then fails
        // in its own wait.
        ASSERT_EQ(::sendto(descriptor_, datagram.constData(), size_t(datagram.size()), 0,
                      reinterpret_cast<const sockaddr*>(&address), sizeof address),
            datagram.size());
    }

private:
    static sockaddr_in loopback(int kPort)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The parameter hides the file's constant of the same name here, so the port is the
        // caller's. It must be in network byte order: 8000 is 0x1F40 and is stored as the bytes 1F
        // 40.
        address.sin_port = htons(quint16(kPort));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    int descriptor_;
};

class OSCClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NotificationCenter& center = NotificationCenter::defaultCenter();
        center.addObserver(
            OSCClient::messageReadCompletionNotification, nullptr,
            [this](const Notification& note) {
                // Copying the shared pointer keeps the message alive after the notification that
                // carried it is gone.
                messages.push_back(*note.objectAs<std::shared_ptr<const QTXOSCMessage>>());
            },
            this);
        center.addObserver(
            OSCClient::bundleReadCompletionNotification, nullptr,
            [this](
                const Notification& note) { bundles.push_back(*note.objectAs<std::shared_ptr<const QTXOSCBundle>>()); },
            this);
    }
    // The observers capture this fixture, so they must leave the shared center before the fixture
    // is destroyed. The key is the same pointer that SetUp passed as the last argument.
    void TearDown() override { NotificationCenter::defaultCenter().removeObserver(this); }

    LogCapture log;
    PlainSocket sender;
    // For the tests that need no network: datagrams handed straight to the client.
    std::unique_ptr<FakeDatagramSocket> ownedSocket = std::make_unique<FakeDatagramSocket>();
    // Must be declared after ownedSocket, which it is bound to. Moving the unique_ptr into a
    // client leaves the socket at the same address, so this reference still reaches it while that
    // client lives.
    FakeDatagramSocket& fakeSocket = *ownedSocket;
    std::vector<std::shared_ptr<const QTXOSCMessage>> messages;
    std::vector<std::shared_ptr<const QTXOSCBundle>> bundles;
};

// 24 bytes: the 15-character address with its NUL fills 16, the type tags fill 4, and the
// big-endian float 0x3F000000 is 0.5.
const QByteArray kFaderHalf = bytes("/tracks/1/fader\0,f\0\0\x3f\0\0\0");

TEST_F(OSCClientTest, PostsTheMessageOfADatagramFromAnotherSocket)
{
    OSCClient client(kPort);
    ASSERT_TRUE(client.isRunning());

    sender.sendTo(kPort, kFaderHalf);

    ASSERT_TRUE(waitUntil([&] { return !messages.empty(); }));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->addressString(), "/tracks/1/fader");
    EXPECT_EQ(messages[0]->arguments(), (QVariantList{0.5f}));
    EXPECT_TRUE(bundles.empty());
}

TEST_F(OSCClientTest, PostsABundleOnceWithAllItsMessages)
{
    OSCClient client(kPort, std::move(ownedSocket));
    EXPECT_EQ(fakeSocket.boundPort(), kPort);
    // The header takes 16 bytes, "#bundle" with its NUL and an 8-byte time tag. The elements
    // announce 8 and 12 bytes; the first message has no type tag string at all and is still
    // delivered.
    fakeSocket.deliver(bytesOf(bytes("#bundle\0\0\0\0\0\0\0\0\x01"
                                     "\0\0\0\x08/cues/1\0"
                                     "\0\0\0\x0c/cues/2\0,\0\0\0")),
        {});

    ASSERT_TRUE(waitUntil([&] { return !bundles.empty(); }));
    ASSERT_EQ(bundles.size(), 1u);
    ASSERT_EQ(bundles[0]->numberOfBundles(), 2);
    EXPECT_EQ(bundles[0]->bundleAtIndex(0)->addressString(), "/cues/1");
    EXPECT_EQ(bundles[0]->bundleAtIndex(1)->addressString(), "/cues/2");
    EXPECT_TRUE(messages.empty());
}

TEST_F(OSCClientTest, DropsBadDatagramsAndReadsOn)
{
    OSCClient client(kPort, std::move(ownedSocket));
    fakeSocket.deliver(bytesOf(bytes("/ab\0\0\0")), {});
    fakeSocket.deliver({}, {});
    // 4 bytes plus the maximum less 3 is one byte over the limit, the 65505 in the log line below.
    fakeSocket.deliver(bytesOf(QByteArray("/big") + QByteArray(OSCClient::kMaximumDatagramSize - 3, '\0')), {});
    fakeSocket.deliver(bytesOf(kFaderHalf), {});

    // The good datagram is delivered last, so its message shows that the three bad ones did not
    // stop the reading.
    ASSERT_TRUE(waitUntil([&] { return !messages.empty(); }));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(log.contains("Not a valid OSC packet: size is not a multiple of 4. 6 mod 4 = 2"));
    EXPECT_TRUE(log.contains("Empty UDP datagram dropped"));
    EXPECT_TRUE(log.contains("UDP datagram of 65505 bytes dropped"));
}

TEST_F(OSCClientTest, RunsUnadvertisedWhereNoMdnsDaemonAnswers)
{
    OSCClient client(kPort);
    if (client.isAdvertised())
        GTEST_SKIP() << "an mDNS daemon answers on this machine";

    EXPECT_TRUE(client.isRunning());
    EXPECT_TRUE(log.contains("runs unadvertised: no mDNS daemon answers"));
    sender.sendTo(kPort, kFaderHalf);
    EXPECT_TRUE(waitUntil([&] { return !messages.empty(); }));
}

TEST_F(OSCClientTest, PortThatCannotBeOpenedIsNeitherRunningNorAdvertised)
{
    PlainSocket holder;
    ASSERT_TRUE(holder.bind(kPort));
    // The first port is held by another socket. The others are no usable ports, yet cut to 16 bits
    // 65536 would become 0 and -1 would become 65535, both of which the system could bind.
    for (const int badPort : {kPort, 0, 65536, -1}) {
        log.clear();
        OSCClient client(badPort);
        EXPECT_FALSE(client.isRunning()) << badPort;
        EXPECT_FALSE(client.isAdvertised()) << badPort;
        EXPECT_FALSE(log.contains("unadvertised")) << badPort;
    }
}

TEST_F(OSCClientTest, FailedPublicationClosesTheInput)
{
    OSCClient client(kPort);
    client.netServiceDidNotPublish(-1);

    EXPECT_FALSE(client.isRunning());
    EXPECT_FALSE(client.isAdvertised());
    // The client still exists here, so the bind succeeds only if the failed publication itself
    // released the port.
    PlainSocket nextOwner;
    EXPECT_TRUE(nextOwner.bind(kPort));
}

TEST(OSCClientName, IsTheCleanedDeviceNameWithTheProduct)
{
    // Apostrophe, tilde and backquote vanish, a space becomes a hyphen and a comma becomes a
    // space. The comma's space is not turned into a hyphen in its turn: "iPad, 2" gives "iPad -2".
    const std::pair<QString, QString> cases[] = {
        {"Booth's iPad, 2", "Booths-iPad -2 (Ostrella)"},
        {"a~b`c", "abc (Ostrella)"},
        {"stage,left", "stage left (Ostrella)"},
        {"", " (Ostrella)"},
    };
    for (const auto& [deviceName, serviceName] : cases)
        EXPECT_EQ(OSCClient::serviceName(deviceName), serviceName) << deviceName.toStdString();
}

TEST_F(OSCClientTest, ARefusedReadThreadLeavesThePortClosedAndSaysSo)
{
    {
        // Declared before the client, so the refusal is in force when the client tries to start
        // its thread. It ends with this block, which lets the second client start.
        const ThreadStart::RefusalForTesting refusal;
        OSCClient client(kPort);
        EXPECT_FALSE(client.isRunning());
        EXPECT_FALSE(client.isAdvertised());
    }
    EXPECT_TRUE(log.contains("Could not start the OSC read thread"));
    OSCClient client(kPort);
    EXPECT_TRUE(client.isRunning()) << "the port was let go";
}
} // namespace
