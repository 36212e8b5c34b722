/*
 * Checks which MIDI source the console listens to, when it counts as connected, and how incoming
 * bytes reach the main thread. An in-process driver stands in for hardware: endpoints added or
 * removed there reach the manager through the event loop, and the selection then picks a source
 * for the receiver. Bytes sent into an endpoint come back through the receiver's callback, again
 * only once events are processed. That is why the tests pump the event loop between a driver
 * change or a send and the check that follows.
 */
#include "remote/MIDISourceSelection.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/midi/InProcessMIDIDriver.h"
#include "remote/MIDIInputReceiver.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <thread>

namespace {

const QByteArray noteOn("\x90\x3C\x64", 3);

// Member order matters: the manager holds a pointer to the driver, the selection is built from
// manager and receiver, and the receiver's callback writes to the list declared before it.
// Destruction runs the other way round, so users go before what they use.
class MIDISourceSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The preference is shared by the whole process, so a choice made in one test would
        // otherwise steer the next.
        UserDefaults::standard().removeObjectForKey(MIDISourceSelection::sourceKey);
        for (const Topic<NoPayload> topic :
            {MIDISourceSelection::deviceConnectedNotification, MIDISourceSelection::deviceDisconnectedNotification}) {
            NotificationCenter::defaultCenter().addObserver(
                topic, nullptr, [this](const Notification& n) { posted << n.name; }, this);
        }
    }
    // Runs before the members are destroyed, so no notification can reach the list of posted names
    // after it is gone. Both observers share this fixture as their key and leave together.
    void TearDown() override { NotificationCenter::defaultCenter().removeObserver(this); }

    // The queued setup change reaches the manager, which announces it to the selection.
    void settle()
    {
        // The first pass lets the manager learn of the driver's change before the selection looks
        // at it; the second runs whatever that leaves queued.
        QCoreApplication::processEvents();
        selection.midiSetupChanged();
        QCoreApplication::processEvents();
    }

    // Which of the given sources the console hears.
    QStringList heard(const std::vector<std::pair<QString, MIDIDriver::Endpoint>>& sources)
    {
        // Sends one note from each source in turn and pumps the event loop after each. Emptying
        // the list between sources keeps a note from being credited to the next one.
        received.clear();
        for (const auto& [name, endpoint] : sources) {
            driver.receive(endpoint, {{0, noteOn}});
            QCoreApplication::processEvents();
            if (!received.isEmpty())
                sourcesHeard << name;
            received.clear();
        }
        QStringList result = sourcesHeard;
        sourcesHeard.clear();
        return result;
    }

    InProcessMIDIDriver driver;
    QNMIDIManager manager{{&driver}};
    QList<QByteArray> received;
    QStringList sourcesHeard;
    MIDIInputReceiver receiver{[this](const QByteArray& message) { received << message; }};
    bool accessory = false;
    int statusRefreshes = 0;
    // The accessory state is asked for through a callback, so a test sets the flag before it tells
    // the selection about the change.
    MIDISourceSelection selection{
        manager, receiver, {[this] { return accessory; }, nullptr, nullptr, [this] { ++statusRefreshes; }}};
    QStringList posted;
};

TEST_F(MIDISourceSelectionTest, TakesTheFirstSourceOrTheChosenOne)
{
    // B is added before A, yet A is expected below: the first source is not the one added first.
    const auto b = driver.addSource("B");
    const auto a = driver.addSource("A");
    QCoreApplication::processEvents();
    selection.launch();
    EXPECT_TRUE(selection.midiConnected());
    EXPECT_EQ(posted, QStringList({MIDISourceSelection::deviceConnectedNotification.name}));
    posted.clear();
    EXPECT_EQ(heard({{"A", a}, {"B", b}}), QStringList({"A"}));

    UserDefaults::standard().setString(MIDISourceSelection::sourceKey, "B");
    selection.midiSourceDidChange();
    EXPECT_EQ(heard({{"A", a}, {"B", b}}), QStringList({"B"}));

    // B goes away: it drops out of the list and A is taken. A remains, so MIDI stays connected.
    driver.removeEndpoint(b);
    settle();
    EXPECT_EQ(selection.midiInDevices().size(), 1u);
    EXPECT_EQ(heard({{"A", a}}), QStringList({"A"}));
    EXPECT_TRUE(selection.midiConnected());
    EXPECT_TRUE(posted.isEmpty());
    // The count spans the whole test, so launch, the switch to B and the loss of B together cause
    // a single refresh.
    EXPECT_EQ(statusRefreshes, 1);
}

TEST_F(MIDISourceSelectionTest, MatchesTheChosenSourceByNameWhenItsDisplayNameDiffers)
{
    // With nothing chosen A could be taken, so hearing the interface shows that the name matched.
    // Both device name plus port name and the name of a connected device are accepted.
    driver.addSource("A");
    MIDIEndpointInfo interface;
    interface.name = "Port 1";
    interface.deviceName = "Interface";
    interface.connectedNames = {"Keys"};
    const auto port = driver.addEndpoint(MIDIDriver::Direction::Source, interface);
    QCoreApplication::processEvents();
    for (const char* chosen : {"Interface Port 1", "Keys"}) {
        UserDefaults::standard().setString(MIDISourceSelection::sourceKey, chosen);
        selection.launch();
        EXPECT_EQ(heard({{"Interface", port}}), QStringList({"Interface"})) << chosen;
    }
}

TEST_F(MIDISourceSelectionTest, DisconnectedOnlyWhenNoSourceAndNoAccessoryRemain)
{
    selection.launch();
    EXPECT_FALSE(selection.midiConnected());
    const auto a = driver.addSource("A");
    settle();
    EXPECT_TRUE(selection.midiConnected());
    EXPECT_EQ(posted, QStringList({MIDISourceSelection::deviceConnectedNotification.name}));

    accessory = true;
    selection.accessoryConnected();
    driver.removeEndpoint(a);
    settle();
    EXPECT_TRUE(selection.midiConnected());
    // One more notification in total for the accessory's arrival and the loss of A, as the
    // accessory keeps MIDI connected.
    EXPECT_EQ(posted.size(), 2);

    accessory = false;
    selection.accessoryDisconnected();
    EXPECT_FALSE(selection.midiConnected());
    EXPECT_EQ(posted.last(), MIDISourceSelection::deviceDisconnectedNotification.name);

    // The accessory leaving while a source remains changes nothing.
    driver.addSource("C");
    settle();
    posted.clear();
    selection.accessoryDisconnected();
    EXPECT_TRUE(selection.midiConnected());
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(MIDISourceSelectionTest, ReceiverHandsWholeMessagesToTheMainThreadAndDropsThemOnceGone)
{
    const auto a = driver.addSource("A");
    QCoreApplication::processEvents();
    selection.launch();
    std::thread device([&] {
        // The note-on is spread over two packets with a clock byte inside, and a control change
        // follows in the second. Two whole messages must come out.
        driver.receive(a, {{0, QByteArray("\x90\x3C", 2)}, {0, QByteArray("\xF8\x64\xB0\x07\x7F", 5)}});
    });
    device.join();
    // The device thread has finished, yet nothing has arrived: the callback waits for the main
    // thread's event loop, so the list needs no lock.
    EXPECT_TRUE(received.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(received, QList<QByteArray>({noteOn, QByteArray("\xB0\x07\x7F", 3)}));

    received.clear();
    {
        // The note is still queued when the short-lived receiver and its list go out of scope.
        // Delivering it afterwards would touch both, so it must be dropped, while the fixture's
        // receiver still gets its own copy. The receiver is taken off the source first, since the
        // source was given its address.
        QList<QByteArray> late;
        MIDIInputReceiver shortLived([&](const QByteArray& message) { late << message; });
        manager.realSources()[0]->addReceiver(&shortLived);
        driver.receive(a, {{0, noteOn}});
        manager.realSources()[0]->removeReceiver(&shortLived);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(received, QList<QByteArray>({noteOn}));
}

} // namespace
