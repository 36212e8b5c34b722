/*
 * Checks the MIDI manager against an in-process driver: how it names and sorts endpoints, keeps
 * vanished sources, opens inputs and announces setup changes. Tests change the driver's endpoints,
 * call settle so that the queued change reaches the manager, and then read its lists. Incoming
 * data takes the other way, from the driver through a source to the receivers attached to it. The
 * session and user default in the network test are shared by the whole process, unlike the driver,
 * which is new for each test.
 */
#include "platform/midi/QNMIDIManager.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/midi/InProcessMIDIDriver.h"
#include "platform/midi/MIDINetworkSession.h"
#include "platform/midi/QNMIDIReceiver.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

using Direction = MIDIDriver::Direction;

// An absent name stays nullopt and so differs from an empty one; the naming test depends on that.
MIDIEndpointInfo endpointInfo(
    std::optional<QString> name, std::optional<QString> device = std::nullopt, QStringList connected = {})
{
    MIDIEndpointInfo info;
    info.name = std::move(name);
    info.deviceName = std::move(device);
    info.connectedNames = std::move(connected);
    return info;
}

QStringList displayNames(const QNMIDIManager::Sources& sources)
{
    QStringList names;
    for (const auto& source : sources)
        names << source->displayName();
    return names;
}

// Joins the bytes of all packets, so packet borders are lost, but adds one sender per call. The
// lock covers calls from a receiving thread; the tests read the fields without it, after that
// thread is joined or when data came on their own thread.
struct RecordingReceiver : QNMIDIReceiver {
    void processMIDIPacketList(const MIDIPacketList& packets, QNMIDIEndpoint& sender) override
    {
        std::lock_guard lock(mutex);
        for (const MIDIPacket& packet : packets)
            received.append(packet.data);
        senders.push_back(&sender);
    }
    std::mutex mutex;
    QByteArray received;
    std::vector<QNMIDIEndpoint*> senders;
};

class QNMIDIManagerTest : public ::testing::Test {
protected:
    // Lets the queued setup changes of the driver reach the manager.
    static void settle() { QCoreApplication::processEvents(); }

    // Belongs to the fixture and so outlives the managers, which are locals of the tests and are
    // given its address.
    InProcessMIDIDriver driver;
};

TEST_F(QNMIDIManagerTest, NamesEndpointsFromEndpointAndDevice)
{
    // The device name goes in front unless the endpoint name already has it, ignoring case: "Port
    // 1" on "Synth" becomes "Synth Port 1", but "port 1" on "PORT" stays as it is. Connected names
    // replace the display name only, joined by commas, and leave the name alone.
    struct Case {
        std::optional<QString> endpoint;
        std::optional<QString> device;
        QStringList connected;
        QString name;
        QString displayName;
    };
    const Case cases[] = {
        {"Synth Port 1", "Synth", {}, "Synth Port 1", "Synth Port 1"},
        {"Port 1", "Synth", {}, "Synth Port 1", "Synth Port 1"},
        {"port 1", "PORT", {}, "port 1", "port 1"},
        {std::nullopt, "Synth", {}, "Synth", "Synth"},
        {std::nullopt, std::nullopt, {}, QString(), "UNKNOWN DEVICE"},
        {"Port 1", "Interface", {"Keys"}, "Interface Port 1", "Keys"},
        {"Port 1", "Interface", {"Keys", "Pads"}, "Interface Port 1", "Keys, Pads"},
    };
    for (const Case& c : cases) {
        // A fresh driver for each case, so that the manager sees just the one endpoint.
        InProcessMIDIDriver local;
        local.addEndpoint(Direction::Source, endpointInfo(c.endpoint, c.device, c.connected));
        QNMIDIManager manager({&local});
        ASSERT_EQ(manager.realSources().size(), 1u);
        EXPECT_EQ(manager.realSources()[0]->name(), c.name);
        // Checked apart because Qt compares a null string equal to an empty one; a source with no
        // names at all must have a null name.
        EXPECT_EQ(manager.realSources()[0]->name().isNull(), c.name.isNull());
        EXPECT_EQ(manager.realSources()[0]->displayName(), c.displayName);
    }
}

TEST_F(QNMIDIManagerTest, ListsSourcesAndDestinationsApartSortedByDisplayNameIgnoringCase)
{
    driver.addSource("delta");
    driver.addSource("Alpha");
    driver.addSource("charlie");
    driver.addEndpoint(Direction::Destination, endpointInfo("Bravo"));
    QNMIDIManager manager({&driver});
    EXPECT_EQ(displayNames(manager.realSources()), QStringList({"Alpha", "charlie", "delta"}));
    // By name, "Bravo" would fall between "Alpha" and "charlie", so its absence above shows that
    // destinations stay out of the source list.
    ASSERT_EQ(manager.realDestinations().size(), 1u);
    EXPECT_EQ(manager.realDestinations()[0]->displayName(), "Bravo");
}

TEST_F(QNMIDIManagerTest, VanishedSourceStaysOfflineAndComesBackByUniqueIDOrName)
{
    const auto keys = driver.addSource("Keys");
    driver.addSource("Pads");
    QNMIDIManager manager({&driver});
    // Held through all the removals below, so the later checks tell whether the manager reuses
    // this object or makes another. "Keys" sorts before "Pads", hence index 0.
    auto source = manager.realSources()[0];
    const qint32 uniqueID = source->uniqueID();

    driver.removeEndpoint(keys);
    settle();
    EXPECT_TRUE(source->isOffline());
    EXPECT_EQ(displayNames(manager.realSources()), QStringList({"Keys (offline)", "Pads"}));
    EXPECT_EQ(displayNames(manager.realSourcesOnlineOrInUse()), QStringList({"Pads"}));

    RecordingReceiver receiver;
    // A receiver puts the offline source in use, which brings it back into the shorter list,
    // though no input can run until the endpoint returns.
    source->addReceiver(&receiver);
    EXPECT_EQ(displayNames(manager.realSourcesOnlineOrInUse()), QStringList({"Keys (offline)", "Pads"}));
    EXPECT_FALSE(source->ioIsRunning());

    // Back under the same unique ID: the same object, its input reopened for its receiver.
    MIDIEndpointInfo back = endpointInfo("Keys (renamed)");
    back.uniqueID = uniqueID;
    const auto again = driver.addEndpoint(Direction::Source, back);
    settle();
    // Still two: the returning endpoint was matched to the offline source and not added beside it.
    EXPECT_EQ(manager.realSources().size(), 2u);
    EXPECT_EQ(source->midiEndpointRef(), again);
    EXPECT_TRUE(source->ioIsRunning());
    driver.receive(again, {{0, QByteArray("\x90\x3C\x64", 3)}});
    EXPECT_EQ(receiver.received, QByteArray("\x90\x3C\x64", 3));

    // Back under another unique ID but the same full name.
    driver.removeEndpoint(again);
    settle();
    // The source began as "Keys", so a match by this name also shows that it took over the new
    // name on its first return.
    const auto third = driver.addSource("Keys (renamed)");
    settle();
    EXPECT_EQ(source->midiEndpointRef(), third);
    EXPECT_TRUE(source->ioIsRunning());
    // The receiver is destroyed before the source and the manager, so it has to be detached while
    // all of them still live.
    source->removeReceiver(&receiver);
}

TEST_F(QNMIDIManagerTest, InputPortIsOpenExactlyWhileReceiversAreAttached)
{
    const auto keys = driver.addSource("Keys");
    QNMIDIManager manager({&driver});
    auto source = manager.realSources()[0];
    RecordingReceiver first;
    RecordingReceiver second;

    source->addReceiver(&first);
    source->addReceiver(&second);
    // Two receivers share a single port; the second one must not open another.
    EXPECT_EQ(driver.openInputCount(), 1);
    std::thread receiveThread([&] {
        // One message split over two packets of a single list. The receivers join them to B0 07
        // 7F, and because the list comes in one call, only one sender is recorded.
        driver.receive(keys, {{0, QByteArray("\xB0\x07", 2)}, {0, QByteArray("\x7F", 1)}});
    });
    // The records are read without their lock from here on, so the thread must be done.
    receiveThread.join();
    EXPECT_EQ(first.received, QByteArray("\xB0\x07\x7F", 3));
    EXPECT_EQ(second.received, first.received);
    ASSERT_EQ(first.senders.size(), 1u);
    EXPECT_EQ(first.senders[0], source.get());

    source->removeReceiver(&first);
    EXPECT_TRUE(source->ioIsRunning());
    source->removeReceiver(&second);
    EXPECT_FALSE(source->ioIsRunning());
    EXPECT_EQ(driver.openInputCount(), 0);
    // With the port closed the driver's data reaches nobody, so the first receiver still has its
    // three bytes.
    driver.receive(keys, {{0, QByteArray("\x80\x3C\x00", 3)}});
    EXPECT_EQ(first.received.size(), 3);
}

TEST_F(QNMIDIManagerTest, SetupChangesWhileOneIsHandledGiveOneMoreRound)
{
    QNMIDIManager manager({&driver});
    int posts = 0;
    const auto observer = NotificationCenter::defaultCenter().addObserver(
        QNMIDIManager::kSetupChangeNotification, nullptr, [&](const Notification& notification) {
            EXPECT_EQ(*notification.objectAs<QNMIDIManager*>(), &manager);
            // Both calls are made while the first change is still being handled. They must merge
            // into one further round, giving 1 + 1 = 2 posts and not 3. Acting on the first post
            // alone keeps the handler from asking for new rounds forever.
            if (++posts == 1) {
                manager.processMIDINotification();
                manager.processMIDINotification();
            }
        });
    manager.processMIDINotification();
    EXPECT_EQ(posts, 2);

    // From here a driver change must neither post nor refresh the lists: the count stays 2 and the
    // new source isn't listed.
    manager.disableNotifications();
    driver.addSource("Keys");
    settle();
    EXPECT_EQ(posts, 2);
    EXPECT_TRUE(manager.realSources().empty());
    // The handler refers to locals of this test, so it can't stay registered past its end.
    NotificationCenter::defaultCenter().removeObserver(observer);
}

TEST_F(QNMIDIManagerTest, NetworkSessionFollowsTheSettingAtStart)
{
    for (const bool enabled : {true, false}) {
        // Starts the session in the opposite state, so that a match afterwards can only come from
        // building the manager.
        MIDINetworkSession::defaultSession().setEnabled(!enabled);
        UserDefaults::standard().setBool(QNMIDIManager::networkEnabledKey, enabled);
        QNMIDIManager manager({&driver});
        EXPECT_EQ(MIDINetworkSession::defaultSession().isEnabled(), enabled);
        if (enabled) {
            EXPECT_EQ(
                MIDINetworkSession::defaultSession().connectionPolicy(), MIDINetworkSession::ConnectionPolicy::Anyone);
        }
    }
}

TEST(QNMIDIManagerNoteNames, NamesEveryOctave)
{
    // An octave has 12 notes and note 0 lies in octave -1: 60 / 12 - 1 = 4 gives C4, and 127 = 10
    // * 12 + 7 gives the G of octave 9.
    const std::pair<int, const char*> cases[]
        = {{0, "C-1"}, {1, "C#-1"}, {11, "B-1"}, {60, "C4"}, {61, "C#4"}, {127, "G9"}};
    for (const auto& [note, name] : cases)
        EXPECT_EQ(QNMIDIManager::nameOfNote(quint8(note)), name) << note;
}

} // namespace
