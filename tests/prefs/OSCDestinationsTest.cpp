/*
 * Drives the OSC destinations screen with taps, typed text and service callbacks, then reads the
 * outcome back from the stored defaults, the fields, the footers and the alerts. A test first
 * calls shown() to put the screen in a visible navigation stack, then enableOutput() where it
 * needs the port and address rows, which appear once output is on. Hosts arrive either by calling
 * the screen's resolve and disappear callbacks directly or through a fake network that is
 * announced, resolved and removed.
 */
#include "FakeServiceBrowserBackend.h"
#include "InstantAnimations.h"
#include "PostRecorder.h"
#include "PrefsFixture.h"
#include "ScreenInput.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/NavigationController.h"
#include "prefs/OSCDestinationsTableViewController.h"
#include "prefs/PrefsNames.h"
#include "prefs/PrefsUISwitchTableCell.h"
#include "prefs/RCoscViewController.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"
#include "widgets/PrefsSwitch.h"

#include <QCoreApplication>
#include <QTest>

// Where OSC feedback goes: typed values, the hosts found, and the way there from "OSC Input".
namespace {
class OSCDestinationsTest : public PrefsFixture {
protected:
    InstantAnimations instantAnimations_;

    // The stack is kept in the fixture, so it outlives this helper and tests can reach its window.
    // Appearance is signalled by hand, after the view has its size.
    std::shared_ptr<OSCDestinationsTableViewController> shown()
    {
        auto screen = std::make_shared<OSCDestinationsTableViewController>();
        navigation = std::make_shared<NavigationController>(screen);
        navigation->view()->setFrame(QRect(0, 0, 320, 636));
        navigation->view()->show();
        screen->viewWillAppear(false);
        return screen;
    }

    // Taps the switch instead of setting it, so it relies on output being off beforehand. A failed
    // ASSERT here leaves this helper only, and the calling test would carry on.
    void enableOutput(OSCDestinationsTableViewController& screen)
    {
        auto* enabled = dynamic_cast<PrefsUISwitchTableCell*>(screen.tableView()->cellForRow(0, 0));
        ASSERT_NE(enabled, nullptr);
        ScreenInput::tap(enabled->switchControl());
    }

    const OSCDestinationChoice::Host kHost{
        QStringLiteral("Desk"), QStringLiteral("desk.local"), QStringLiteral("10.0.0.7"), 9100};
    FakeAlertPresenter alerts;
    std::shared_ptr<NavigationController> navigation;
};

TEST_F(OSCDestinationsTest, TypedPortsAndAddresses)
{
    auto screen = shown();
    EXPECT_EQ(screen->numberOfRows(0), 1);
    EXPECT_EQ(screen->titleForFooter(0), QString());
    enableOutput(*screen);
    EXPECT_TRUE(defaults().boolForKey(PrefsName::OSCOutputEnabled));
    // These are fatal checks because the fields are dereferenced from here on.
    ASSERT_EQ(screen->numberOfRows(0), 3);
    ASSERT_NE(screen->portField(), nullptr);
    ASSERT_NE(screen->addressField(), nullptr);
    EXPECT_EQ(screen->portField()->text(), "9000");
    EXPECT_EQ(defaults().objectForKey(PrefsName::OSCOutputPort).toString(), "9000");

    // Created after output is switched on, so the count at the end covers just the Return presses.
    PostRecorder posts(NotificationName::OSCOutputModeDidChange);
    // The rows depend on their order: a refused value must leave the last accepted one both stored
    // and back in the field. After 65535 is taken, 65536 is one too many and 65535 stays; 0 is
    // refused as well, so the lower bound is 1 or more.
    const struct {
        const char* typed;
        bool accepted;
        int stored;
    } ports[] = {{"9001", true, 9001}, {"65535", true, 65535}, {"65536", false, 65535}, {"-1", false, 65535},
        {"abc", false, 65535}, {"0", false, 65535}};
    for (const auto& c : ports) {
        screen->portField()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(screen->textFieldShouldReturn(screen->portField()), c.accepted) << c.typed;
        // A typed port is expected as an integer variant, whereas a picked host's port is expected
        // as text further down.
        EXPECT_EQ(defaults().objectForKey(PrefsName::OSCOutputPort), QVariant(c.stored)) << c.typed;
        EXPECT_EQ(screen->portField()->text(), QString::number(c.stored)) << c.typed;
    }
    EXPECT_EQ(alerts.lastAlert()->title(), "Invalid Port");

    // Nothing is stored at first, so the first refusal leaves the field empty. A leading space is
    // refused rather than trimmed, three octets are too few, and host names don't count as
    // addresses, while a last octet of 255 is accepted.
    const struct {
        const char* typed;
        bool accepted;
        const char* stored;
    } addresses[] = {{"10.0.0.300", false, ""}, {"10.0.0.30", true, "10.0.0.30"}, {" 10.0.0.31", false, "10.0.0.30"},
        {"10.0.0", false, "10.0.0.30"}, {"host.local", false, "10.0.0.30"}, {"192.168.1.255", true, "192.168.1.255"}};
    for (const auto& c : addresses) {
        screen->addressField()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(screen->textFieldShouldReturn(screen->addressField()), c.accepted) << c.typed;
        EXPECT_EQ(defaults().stringForKey(PrefsName::OSCOutputIP).value_or(QString()), QString::fromLatin1(c.stored))
            << c.typed;
        EXPECT_EQ(screen->addressField()->text(), QString::fromLatin1(c.stored)) << c.typed;
    }
    EXPECT_EQ(alerts.lastAlert()->title(), "Invalid IP Address");
    // One post per Return, refused or not: 6 ports and 6 addresses make 12.
    EXPECT_EQ(posts.posts.size(), std::size(ports) + std::size(addresses));
}

// A port typed and left without Return (the next click goes elsewhere) is stored all the same;
// a bad one is refused as Return refuses it.
TEST_F(OSCDestinationsTest, APortLeftWithoutReturnIsCommitted)
{
    auto screen = shown();
    enableOutput(*screen);
    QWidget* window = navigation->view();
    // Keyboard focus needs an active window, and losing focus is what commits the port here.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // 9050 is stored; 70000 is out of range, so 9050 must come back.
    const struct {
        const char* typed;
        int stored;
    } ports[] = {{"9050", 9050}, {"70000", 9050}};
    for (const auto& c : ports) {
        ASSERT_TRUE(screen->portField()->becomeFirstResponder());
        // Selecting the old text makes the typed digits replace it instead of being added to it.
        screen->portField()->selectAll();
        QTest::keyClicks(screen->portField(), QString::fromLatin1(c.typed));
        // Moving the focus to the other field stands in for the click elsewhere, with no Return
        // sent.
        ASSERT_TRUE(screen->addressField()->becomeFirstResponder());
        QCoreApplication::processEvents();
        EXPECT_EQ(defaults().objectForKey(PrefsName::OSCOutputPort), QVariant(c.stored)) << c.typed;
        EXPECT_EQ(screen->portField()->text(), QString::number(c.stored)) << c.typed;
    }
    EXPECT_EQ(alerts.lastAlert()->title(), "Invalid Port");
    window->hide();
}

TEST_F(OSCDestinationsTest, HostsFoundArePickedAndForgotten)
{
    auto screen = shown();
    enableOutput(*screen);
    // With no address stored yet, output is described as broadcasting.
    EXPECT_EQ(screen->titleForFooter(0), "Now broadcasting");
    EXPECT_EQ(screen->titleForFooter(1), "Searching...");

    screen->serviceDidResolve({QStringLiteral("Own"), QStringLiteral("own.local"), QStringLiteral("10.0.0.2"), 9000},
        QStringLiteral("10.0.0.2"));
    EXPECT_EQ(screen->numberOfRows(1), 0);
    screen->serviceDidResolve(kHost, QStringLiteral("10.0.0.2"));
    ASSERT_EQ(screen->numberOfRows(1), 1);
    EXPECT_EQ(screen->titleForHeader(1), "Available Hosts");
    EXPECT_EQ(screen->titleForFooter(1), QString());

    PostRecorder posts(NotificationName::OSCOutputModeDidChange);
    ASSERT_TRUE(ScreenInput::tapRow(*screen, 1, 0));
    EXPECT_EQ(defaults().stringForKey(PrefsName::OSCOutputIP), "10.0.0.7");
    // Picking stores the port as text, unlike typing it.
    EXPECT_EQ(defaults().objectForKey(PrefsName::OSCOutputPort), QVariant(QStringLiteral("9100")));
    EXPECT_EQ(defaults().stringForKey(SettingsKey::OSCOutputHostName), "desk.local");
    EXPECT_EQ(screen->portField()->text(), "9100");
    EXPECT_EQ(screen->addressField()->text(), "10.0.0.7");
    // Address, port and host name change together, yet listeners hear of it once.
    EXPECT_EQ(posts.posts.size(), 1u);

    // The host leaving takes its name with it.
    screen->serviceDidDisappear(kHost.name, kHost.hostName);
    EXPECT_EQ(screen->numberOfRows(1), 0);
    EXPECT_FALSE(defaults().hasValue(SettingsKey::OSCOutputHostName));

    // A typed port is a number and forgets a picked host's name.
    screen->serviceDidResolve(kHost, QStringLiteral("10.0.0.2"));
    // The host is picked again so that its name is stored; otherwise its absence after the typed
    // port would prove nothing.
    ASSERT_TRUE(ScreenInput::tapRow(*screen, 1, 0));
    screen->portField()->setText(QStringLiteral("9200"));
    EXPECT_TRUE(screen->textFieldShouldReturn(screen->portField()));
    EXPECT_EQ(defaults().objectForKey(PrefsName::OSCOutputPort), QVariant(9200));
    EXPECT_FALSE(defaults().hasValue(SettingsKey::OSCOutputHostName));
}

TEST_F(OSCDestinationsTest, HostsOnTheNetworkAreListedWhileShown)
{
    // Made before the screen, because browsing must already be under way when shown() returns.
    // Output stays off throughout: browsing and listing don't wait for the switch.
    FakeServiceNetwork network;
    auto screen = shown();
    ASSERT_TRUE(network.isBrowsing());
    EXPECT_EQ(network.browsedType(), "_osc._udp");

    // An announcement carries a name only; it leads to a resolve request, and a row needs the
    // answer.
    network.announce(kHost.name);
    EXPECT_EQ(network.resolveRequests(), std::vector<QString>{kHost.name});
    // An answer with nothing but an IPv6 address adds no row. Once the same host also answers with
    // its IPv4 address, it is listed.
    network.resolve(kHost.name, kHost.hostName, {QStringLiteral("fe80::7")}, 9100);
    EXPECT_EQ(screen->numberOfRows(1), 0);
    network.resolve(kHost.name, kHost.hostName, {QStringLiteral("fe80::7"), kHost.ip}, 9100);
    ASSERT_EQ(screen->numberOfRows(1), 1);
    ASSERT_TRUE(ScreenInput::tapRow(*screen, 1, 0));
    EXPECT_EQ(defaults().stringForKey(SettingsKey::OSCOutputHostName), kHost.hostName);

    // Removal by name must also drop the picked host's stored name, as the direct callback does
    // above.
    network.remove(kHost.name);
    EXPECT_EQ(screen->numberOfRows(1), 0);
    EXPECT_FALSE(defaults().hasValue(SettingsKey::OSCOutputHostName));

    screen->viewWillDisappear(false);
    EXPECT_FALSE(network.isBrowsing());
}

TEST_F(OSCDestinationsTest, OscInputShowsNoFeedbackRow)
{
    // Output is on, so a missing feedback row can't be put down to output being off.
    defaults().setBool(PrefsName::OSCOutputEnabled, true);
    auto osc = std::make_shared<RCoscViewController>();
    navigation = std::make_shared<NavigationController>(osc);
    navigation->view()->setFrame(QRect(0, 0, 320, 636));
    navigation->view()->show();
    osc->viewWillAppear(false);
    for (int section = 0; section < osc->numberOfSections(); ++section)
        EXPECT_EQ(osc->numberOfRows(section), 1) << section;
    ScreenInput::tapRow(*osc, 1, 0);
    EXPECT_EQ(navigation->topViewController(), osc.get()) << "the port row opens nothing";
}
} // namespace
