/*
 * Plays accessory hardware on a second thread and checks what the client hands to its delegate and
 * posts to the notification centre. Messages wait until the main thread processes events, while
 * the connected state shows at once. The client is a shared object, so the test shuts it down and
 * removes its observer before the locals they use are gone.
 */
#include "platform/midi/MIDIAccessoryClient.h"

#include "platform/foundation/NotificationCenter.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <thread>

namespace {

struct RecordingDelegate : MIDIAccessoryDelegate {
    void midiInput(const QByteArray& message) override { messages << message; }
    QList<QByteArray> messages;
};

TEST(MIDIAccessoryClientTest, ReportsHardwareAndDeliversWholeMessagesOnTheMainThread)
{
    MIDIAccessoryClient& client = MIDIAccessoryClient::sharedController();
    RecordingDelegate delegate;
    QStringList posted;
    auto& center = NotificationCenter::defaultCenter();
    for (const Topic<NoPayload> topic :
        {MIDIAccessoryClient::didConnectNotification, MIDIAccessoryClient::didDisconnectNotification})
        center.addObserver(
            topic, nullptr, [&](const Notification& n) { posted << n.name; }, &posted);
    client.start(&delegate);
    EXPECT_FALSE(client.isHardwareConnected());

    const QByteArray sysex("\xF0\x7F\x01\x02\x01\x01\xF7", 7);
    std::thread hardware([&] {
        client.hardwareAttached();
        client.hardwareReceived(QByteArray("\x90\x3C\x64", 3));
        client.hardwareReceived(sysex);
    });
    // Joining first makes the empty list below meaningful: the hardware thread has finished, so
    // the messages can only be waiting for the event loop.
    hardware.join();
    EXPECT_TRUE(client.isHardwareConnected());
    EXPECT_TRUE(delegate.messages.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(delegate.messages, QList<QByteArray>({QByteArray("\x90\x3C\x64", 3), sysex}));

    client.hardwareDetached();
    // The second detach must post nothing, which is why the expected list holds one disconnect.
    client.hardwareDetached();
    client.shutdown();
    // The explicit length keeps the trailing zero byte, which a C string would lose. Sent after
    // shutdown, the message must not arrive, so the count stays 2.
    client.hardwareReceived(QByteArray("\x80\x3C\x00", 3));
    QCoreApplication::processEvents();
    EXPECT_FALSE(client.isHardwareConnected());
    EXPECT_EQ(delegate.messages.size(), 2);
    EXPECT_EQ(posted,
        QStringList(
            {MIDIAccessoryClient::didConnectNotification.name, MIDIAccessoryClient::didDisconnectNotification.name}));
    center.removeObserver(&posted);
}

} // namespace
