/*
 * Lays a virtual cable between two network namespaces and follows the console's Art-Net output
 * across it. SetUp makes the cable and points the console at its own end; the test starts the
 * peer, moves the other end to it and launches the whole console. NodePeer reads the peer's
 * printed lines, which show where each DMX frame was sent. The order is strict: the peer must have
 * its namespace before the cable moves, and be ready before the console starts sending.
 */
#include "InstantAnimations.h"
#include "ScreenConsistency.h"
#include "ScreenInput.h"
#include "TestHome.h"
#include "WaitUntil.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/NavigationController.h"
#include "prefs/LightProtocolSourcesTableViewController.h"
#include "prefs/StatusViewController.h"
#include "shell/Console.h"
#include "shell/MainWindow.h"
#include "shell/StatusPopovers.h"
#include "shell/ToolbarMenus.h"
#include "show/ArtNetNodeEntry.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

#include <QProcess>

#include <gtest/gtest.h>
#include <net/if.h>
#include <string>
#include <unistd.h>

// The node chooser end to end: a second Art-Net node in a network namespace of its own,
// joined to the console's namespace by a virtual cable, answers the console's poll, shows up
// in the chooser, is picked with the pointer, and from then on the frames reach it unicast,
// on the universe its output port listens to.
namespace {
// Linux allows interface names of at most 15 characters; the peer's has 13.
const QString kConsoleInterface = QStringLiteral("ostrella0");
const QString kPeerInterface = QStringLiteral("ostrellapeer0");
const QString kConsoleAddress = QStringLiteral("10.77.0.1/24");
// Without the prefix length, because the same text is compared with the stored node and the
// printed lines; NodePeer adds "/24" itself.
const QString kPeerAddress = QStringLiteral("10.77.0.2");
const QString kPeerName = QStringLiteral("Test Rack");
constexpr std::chrono::seconds kPollPatience{20};

// Only inside a namespace of the test's own, which holds nothing but loopback: the cable
// must never be laid in a namespace that reaches any other network.
bool onlyLoopback()
{
    // A null list means the interfaces could not be read, which counts as not alone, so the test
    // is then skipped.
    struct if_nameindex* names = if_nameindex();
    bool loopbackOnly = names != nullptr;
    // The array ends with an entry whose index is 0. One name other than "lo" is enough to refuse.
    for (struct if_nameindex* entry = names; entry && entry->if_index != 0; ++entry)
        loopbackOnly = loopbackOnly && std::string(entry->if_name) == "lo";
    if_freenameindex(names);
    return loopbackOnly;
}

// Waits for the command; false as well when it cannot be started or crashes.
bool ip(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("ip"), arguments) == 0;
}

// The peer's lines as they come.
class NodePeer {
public:
    // unshare runs the peer in its own place without forking, so this process's id is also the
    // peer's and can name its namespace when the cable is moved.
    NodePeer()
    {
        process_.start(QStringLiteral("unshare"),
            {"--net", "--", QStringLiteral(ARTNET_NODE_PEER), kPeerInterface, kPeerAddress + QStringLiteral("/24"),
                kPeerName});
    }
    ~NodePeer()
    {
        // Closing its input asks the peer to end. Only if it has not gone within three seconds is
        // it killed, and the last wait keeps QProcess from being destroyed while it still runs.
        process_.closeWriteChannel();
        if (!process_.waitForFinished(3000))
            process_.kill();
        process_.waitForFinished(1000);
    }

    bool started() { return process_.waitForStarted(5000); }
    qint64 pid() const { return process_.processId(); }
    // Waits (running the main loop) for a line that starts with `prefix`.
    bool waitForLine(const QString& prefix, std::chrono::milliseconds patience = kPatience)
    {
        // Lines that do not match are read and dropped, so a later wait sees only what came after.
        // The short wait for data keeps the loop from spinning while the main loop still gets its
        // turn.
        return waitUntil(
            [&] {
                while (process_.canReadLine()) {
                    if (QString::fromUtf8(process_.readLine()).startsWith(prefix))
                        return true;
                }
                process_.waitForReadyRead(10);
                return false;
            },
            patience);
    }

private:
    QProcess process_;
};

// Relies on the popover holding a navigation controller; null if the screen on top is of another
// kind.
template <class Screen> Screen* topScreen(PopoverController* popover)
{
    auto* navigation = static_cast<NavigationController*>(popover->contentViewController());
    return dynamic_cast<Screen*>(navigation->topViewController());
}

class NodeChooserEndToEndTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;

    void SetUp() override
    {
        // Making the cable and a namespace takes root. A skip returns before madeCable_ is set, so
        // TearDown, which still runs, touches nothing.
        if (getuid() != 0 || !onlyLoopback())
            GTEST_SKIP() << "needs a private network namespace and the right to make another";
        // Set before the first command, so a failure halfway still gets cleaned up.
        madeCable_ = true;
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
        SettingsDefaults::registerInStandardStore();
        // One command makes both ends. The peer's end starts in this namespace and is moved out by
        // the test.
        ASSERT_TRUE(ip({"link", "add", kConsoleInterface, "type", "veth", "peer", "name", kPeerInterface}));
        ASSERT_TRUE(ip({"addr", "add", kConsoleAddress, "dev", kConsoleInterface}));
        ASSERT_TRUE(ip({"link", "set", kConsoleInterface, "up"}));
        previousInterface_ = qgetenv("OSTRELLA_INTERFACE");
        // Set here, before the test builds the console.
        qputenv("OSTRELLA_INTERFACE", kConsoleInterface.toUtf8());
    }

    void TearDown() override
    {
        if (!madeCable_)
            return;
        // Deleting one end of a veth pair removes the other too, even from the peer's namespace.
        ip({"link", "del", kConsoleInterface});
        qputenv("OSTRELLA_INTERFACE", previousInterface_);
    }

    QByteArray previousInterface_;
    bool madeCable_ = false;
};

TEST_F(NodeChooserEndToEndTest, PickedNodeReceivesTheFramesUnicast)
{
    NodePeer peer;
    ASSERT_TRUE(peer.started());
    // Moved before unshare has made the namespace, the cable would stay in ours.
    ASSERT_TRUE(peer.waitForLine(QStringLiteral("IN-NAMESPACE")));
    ASSERT_TRUE(ip({"link", "set", kPeerInterface, "netns", QString::number(peer.pid())}));
    // The peer prints this only when the cable has arrived, has its address and the socket is
    // bound; it gives up after ten seconds without the interface.
    ASSERT_TRUE(peer.waitForLine(QStringLiteral("READY")));

    UserDefaults& settings = UserDefaults::standard();
    settings.setBool(SettingsKey::NodeEnabled, true);
    settings.setBool(SettingsKey::PowerSavingEnabled, false);
    OstrellaAppDelegate controller;
    Console console;
    MainWindow& window = console.window();
    console.attach(controller);
    controller.lifecycle().didFinishLaunching();
    window.show();
    // A show on screen, so that the screen check has one to compare.
    NotificationCenter::defaultCenter().post(NotificationName::LoadItemsFromFile,
        FirstRunInstaller::projectsFolder() + QStringLiteral("/Small Dimmer Rig.ostrella"));
    controller.network().activateArtNet();
    controller.engine().resetTimer();
    ASSERT_TRUE(peer.waitForLine(QStringLiteral("DMX 10.77.0.255"))) << "multicast output reaches every node";
    EXPECT_EQ(ScreenConsistency(controller, console).report(), "");

    ScreenInput::tap(console.menus().statusPopovers->statusButton());
    auto* status = topScreen<StatusViewController>(console.menus().statusPopovers->popover());
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(ScreenInput::tapRow(*status, 1, 1)) << "the Node row";
    auto* chooser = topScreen<LightProtocolSourcesTableViewController>(console.menus().statusPopovers->popover());
    ASSERT_NE(chooser, nullptr);
    int peerRow = -1;
    // Looks through the rows afresh on each try, since the list grows as replies come in, and
    // remembers the row for the tap below.
    auto findPeer = [&] {
        QCoreApplication::processEvents();
        for (int row = 0; row < chooser->numberOfRows(1); ++row) {
            TableViewCell* cell = chooser->tableView()->cellForRow(1, row);
            if (cell && cell->textLabel()->text() == kPeerName)
                peerRow = row;
        }
        return peerRow >= 0;
    };
    ASSERT_TRUE(waitUntil(findPeer, kPollPatience)) << "the peer answers the poll and is listed";

    ASSERT_TRUE(ScreenInput::tapRow(*chooser, 1, peerRow));
    EXPECT_EQ(chooser->titleForFooter(0), QStringLiteral("Now unicasting to ") + kPeerName);
    ASSERT_NE(ArtNetNodeChoice::storedOutputNode(), nullptr);
    EXPECT_EQ(ArtNetNodeChoice::storedOutputNode()->ip(), kPeerAddress);
    // The space after the 5 keeps universe 50 from matching. Broadcast lines still waiting to be
    // read do not match the address and are dropped.
    EXPECT_TRUE(peer.waitForLine(QStringLiteral("DMX ") + kPeerAddress + QStringLiteral(" 5 ")))
        << "frames arrive unicast, on the peer's universe 5";
    // The console has taken over the universe that the peer's reply gave for its output port.
    EXPECT_EQ(settings.integerForKey(SettingsKey::ArtNetPortAddress), 5);
    EXPECT_EQ(ScreenConsistency(controller, console).report(), "");
    // Stops the frames while the console, the controller and the peer all still exist.
    controller.stopOutputTimer();
}
} // namespace
