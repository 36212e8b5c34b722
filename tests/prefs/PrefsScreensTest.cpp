/*
 * Puts one settings screen at a time into a visible navigation stack, works it through rows,
 * switches and text fields, and checks what ends up in the defaults, the notifications, the alerts
 * and the stack. Where a test writes a default directly, it does so before the screen is built or
 * follows with a refresh or a new appearance, so that the screen reads it again. Recorders are
 * created after the setup steps, so that their counts cover the actions under test. Committed text
 * that is refused generally raises an alert, and the tests then look at what the field fell back
 * to.
 */
#include "InstantAnimations.h"
#include "PostRecorder.h"
#include "PrefsFixture.h"
#include "ScreenInput.h"
#include "WaitUntil.h"
#include "patch/grid/GridView.h"
#include "platform/foundation/RealtimeScheduling.h"
#include "platform/midi/InProcessMIDIDriver.h"
#include "platform/midi/MIDINetworkSession.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "prefs/DisabledView.h"
#include "prefs/InputDetailViewController.h"
#include "prefs/InputHistoryView.h"
#include "prefs/InputItemViewSubController.h"
#include "prefs/LightProtocolSourcesTableViewController.h"
#include "prefs/MIDISourcesTableViewController.h"
#include "prefs/MIDIStatusViewController.h"
#include "prefs/PrefsNames.h"
#include "prefs/PrefsUISwitchTableCell.h"
#include "prefs/PrefsViewController.h"
#include "prefs/RCoscViewController.h"
#include "prefs/StatusEnabledTableCell.h"
#include "prefs/StatusTextTableCell.h"
#include "prefs/StatusViewController.h"
#include "prefs/sACNOutputOptionsTableViewController.h"
#include "remote/MIDISourceSelection.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "show/SettingsKeys.h"
#include "widgets/PickerView.h"
#include "widgets/PrefsSwitch.h"
#include "widgets/TimePickerViewController.h"

#include <QTest>

#include <future>
#include <thread>
#include <unistd.h>

// The screens headless: what their rows show and what typing and tapping on them store.
namespace {
class PrefsScreensTest : public PrefsFixture {
protected:
    InstantAnimations instantAnimations_;

    // The screen as the root of a shown navigation stack.
    template <class Screen> std::shared_ptr<Screen> shown()
    {
        auto screen = std::make_shared<Screen>();
        // A second call in the same test replaces the previous stack; the caller's own pointer
        // still keeps the earlier screen alive.
        navigation = std::make_shared<NavigationController>(screen);
        navigation->view()->setFrame(QRect(0, 0, 320, 636));
        navigation->view()->show();
        screen->viewWillAppear(false);
        return screen;
    }

    FakeAlertPresenter alerts;
    std::shared_ptr<NavigationController> navigation;
};

TEST_F(PrefsScreensTest, StatusBannerAndRows)
{
    auto status = shown<StatusViewController>();
    // Replaces the machine's MIDI state with a fixed one: no sources, and the flag set.
    status->setMIDIStateSource([] { return StatusTableModel::MIDIState{{}, true}; });
    status->setIsConnected(false);
    EXPECT_EQ(status->bannerText(), "No Wi-Fi");
    auto* connection = dynamic_cast<StatusTextTableCell*>(status->tableView()->cellForRow(0, 0));
    ASSERT_NE(connection, nullptr);
    // While disconnected there is no address row to show.
    EXPECT_EQ(status->tableView()->cellForRow(0, 1), nullptr);

    defaults().setBool(SettingsKey::NodeEnabled, true);
    // Node output is enabled but the master is off, so once the connection is there the banner
    // turns from the missing network to the blackout.
    defaults().setBool(SettingsKey::MasterOutputEnabled, false);
    status->setIpAddress(QStringLiteral("10.0.0.5"));
    status->setIsConnected(true);
    EXPECT_EQ(status->bannerText(), "Output Blacked Out");
    auto* address = dynamic_cast<StatusTextTableCell*>(status->tableView()->cellForRow(0, 1));
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->subTextLabel()->text(), "10.0.0.5");
    auto* mask = dynamic_cast<StatusTextTableCell*>(status->tableView()->cellForRow(0, 2));
    // No mask was given, so the row shows a dash instead of staying empty.
    EXPECT_EQ(mask->subTextLabel()->text(), "-");
    // The source list is empty, so the name in this row comes from the flag alone, and the row has
    // no accessory.
    auto* midi = dynamic_cast<StatusTextTableCell*>(status->tableView()->cellForRow(3, 0));
    EXPECT_EQ(midi->subTextLabel()->text(), "Line 6 MIDI Mobilizer");
    EXPECT_EQ(midi->accessoryType(), TableViewCell::AccessoryType::None);

    defaults().setBool(SettingsKey::MasterOutputEnabled, true);
    // The default was written behind the screen's back; this makes it read the value again, and
    // the banner empties.
    status->updateUI();
    EXPECT_EQ(status->bannerText(), QString());
}

// Under the network rows, how the sender and playback threads run, once one has started.
TEST_F(PrefsScreensTest, StatusSaysHowTheOutputThreadsRun)
{
    auto status = shown<StatusViewController>();
    // Has to be checked before the thread below starts, since the footer stays once a thread has
    // reported.
    EXPECT_EQ(status->titleForFooter(StatusTableModel::Network), QString()) << "no output thread yet";
    // RealtimeKit answers a thread that lives on until then.
    std::promise<void> answered;
    // The thread asks for real-time scheduling and then blocks on the promise, so it is still
    // alive when the answer comes. Returning straight away could leave nothing to answer for.
    std::thread output([&] {
        RealtimeScheduling::raiseCurrentThread();
        answered.get_future().wait();
    });
    waitUntil([&] { return !status->titleForFooter(StatusTableModel::Network).isEmpty(); });
    // Released only after the wait above, and joined before leaving, because destroying a joinable
    // std::thread ends the program.
    answered.set_value();
    output.join();
    const QString footer = status->titleForFooter(StatusTableModel::Network);
    // Root may take real-time scheduling outright. For other users the result depends on the
    // machine, so just the opening words are checked.
    if (getuid() == 0)
        EXPECT_EQ(footer, "Output timing: real-time");
    else
        EXPECT_TRUE(footer.startsWith("Output timing: ")) << footer.toStdString();
    EXPECT_EQ(status->titleForFooter(StatusTableModel::ArtNet), QString());
}

TEST_F(PrefsScreensTest, StatusSwitchesAnnounceOnlyChanges)
{
    auto status = shown<StatusViewController>();
    status->setIsConnected(true);
    // The switch starts off and the reload brings the cell in line, so the tap is a change from
    // off to on.
    defaults().setBool(SettingsKey::sACNEnabled, false);
    status->reloadData();
    PostRecorder posts(NotificationName::sACNEnabledDidChange);
    auto* sacn = dynamic_cast<StatusEnabledTableCell*>(status->tableView()->cellForRow(2, 0));
    ASSERT_NE(sacn, nullptr);
    ScreenInput::tap(sacn->enabledSwitch());
    EXPECT_TRUE(defaults().boolForKey(SettingsKey::sACNEnabled));
    EXPECT_EQ(posts.posts.size(), 1u);
    // After update() the section has its second row, which depends on the output being enabled.
    status->update();
    EXPECT_EQ(status->numberOfRows(2), 2);
}

// "MIDI Network" lists the session among the sources and takes it out again; the interfaces
// list goes back to the status table once the last source has gone.
TEST_F(PrefsScreensTest, StatusMIDIRows)
{
    auto status = shown<StatusViewController>();
    StatusTableModel::MIDIState midi{{{"Keys", true}}, false};
    // Captured by reference, so clearing the sources later changes what the screen gets at its
    // next update.
    status->setMIDIStateSource([&midi] { return midi; });
    status->reloadData();
    auto* network = dynamic_cast<StatusEnabledTableCell*>(status->tableView()->cellForRow(3, 1));
    ASSERT_NE(network, nullptr);
    // The network session is listed under the machine's host name, which is what the stored source
    // list is searched for.
    const QVariant session(QSysInfo::machineHostName());
    ASSERT_TRUE(ScreenInput::tapRow(*status, 3, 1, network->enabledSwitch()));
    EXPECT_TRUE(defaults().arrayForKey(PrefsName::MidiSources).value_or(QVariantList()).contains(session));
    EXPECT_TRUE(MIDINetworkSession::defaultSession().isEnabled());
    // The cell is looked up again because the first toggle may have rebuilt the row and left the
    // old pointer behind.
    network = dynamic_cast<StatusEnabledTableCell*>(status->tableView()->cellForRow(3, 1));
    ASSERT_TRUE(ScreenInput::tapRow(*status, 3, 1, network->enabledSwitch()));
    EXPECT_FALSE(defaults().arrayForKey(PrefsName::MidiSources).value_or(QVariantList()).contains(session));
    EXPECT_FALSE(MIDINetworkSession::defaultSession().isEnabled());

    ASSERT_TRUE(ScreenInput::tapRow(*status, 3, 0));
    ASSERT_NE(dynamic_cast<MIDISourcesTableViewController*>(navigation->topViewController()), nullptr);
    // The sources list was pushed from row 0. When the status screen updates and finds no source
    // left, it brings itself back to the top.
    midi.sources.clear();
    status->update();
    EXPECT_EQ(navigation->topViewController(), status.get());
}

// Picking a source twice chooses it both times and ticks it in, then out, of the list of
// picked names; the status popover reads "No Data" each time it comes up.
TEST_F(PrefsScreensTest, MIDIInterfacesAndStatus)
{
    // The driver is shared, so the source added here is removed again before the test moves on.
    InProcessMIDIDriver& driver = InProcessMIDIDriver::shared();
    const InProcessMIDIDriver::Endpoint source = driver.addSource(QStringLiteral("Prefs Test Keys"));
    // Lets queued events run, so that the new source is known before the list is built.
    QCoreApplication::processEvents();
    auto list = shown<MIDISourcesTableViewController>();
    // Finds the row by its text, as other sources may be listed too; -1 means it is missing and
    // stops the test below.
    const int row = [&] {
        for (int index = 0; index < list->numberOfRows(0); ++index) {
            if (list->tableView()->cellForRow(0, index)->textLabel()->text() == "Prefs Test Keys")
                return index;
        }
        return -1;
    }();
    ASSERT_GE(row, 0);
    PostRecorder posts(NotificationName::MidiSourceDidChange);
    // Reads the defaults afresh at each call, so it can be used before and after a pick.
    const auto picked = [] { return defaults().arrayForKey(PrefsName::MidiSources).value_or(QVariantList()); };
    list->didSelectRow(0, row);
    EXPECT_EQ(defaults().stringForKey(MIDISourceSelection::sourceKey), QString("Prefs Test Keys"));
    EXPECT_TRUE(picked().contains(QString("Prefs Test Keys")));
    // The second pick leaves the chosen source as it is but takes the name out of the picked list.
    // Both picks post, hence 2.
    list->didSelectRow(0, row);
    EXPECT_EQ(defaults().stringForKey(MIDISourceSelection::sourceKey), QString("Prefs Test Keys"));
    EXPECT_FALSE(picked().contains(QString("Prefs Test Keys")));
    EXPECT_EQ(posts.posts.size(), 2u);
    driver.removeEndpoint(source);
    QCoreApplication::processEvents();

    auto status = shown<MIDIStatusViewController>();
    status->setInputText(QStringLiteral("Note On 60"));
    EXPECT_EQ(status->inputLabel()->text(), "Note On 60");
    // Appearing again discards the text set above.
    status->viewWillAppear(false);
    EXPECT_EQ(status->inputLabel()->text(), MIDIStatusViewController::kNoData);
}

TEST_F(PrefsScreensTest, SacnFieldsRefuseOutOfRangeValues)
{
    auto options = shown<sACNOutputOptionsTableViewController>();
    // The defaults are text, while committed values below are expected as integers.
    EXPECT_EQ(defaults().objectForKey(SettingsKey::sACNOutUniverse), QVariant(QStringLiteral("1")));
    EXPECT_EQ(defaults().objectForKey(SettingsKey::sACNPriority), QVariant(QStringLiteral("100")));
    PostRecorder posts(NotificationName::sACNOutUniverseDidChange);
    // 64000 is one above the highest universe, 63999. The refusal puts the stored 1 back in the
    // field.
    options->universeField()->setText(QStringLiteral("64000"));
    EXPECT_FALSE(options->textFieldShouldReturn(options->universeField()));
    ASSERT_NE(alerts.lastAlert(), nullptr);
    EXPECT_EQ(alerts.lastAlert()->title(), "Invalid Universe");
    EXPECT_EQ(options->universeField()->text(), "1");
    options->universeField()->setText(QStringLiteral("63999"));
    EXPECT_TRUE(options->textFieldShouldReturn(options->universeField()));
    EXPECT_EQ(defaults().objectForKey(SettingsKey::sACNOutUniverse), QVariant(63999));
    EXPECT_EQ(posts.posts.size(), 2u) << "the sender is rebuilt after a refusal too";
    // 0 is below the lowest priority that is accepted.
    options->priorityField()->setText(QStringLiteral("0"));
    EXPECT_FALSE(options->textFieldShouldReturn(options->priorityField()));
    EXPECT_EQ(alerts.lastAlert()->title(), "Invalid Value");

    // Types over the selected text as a user would, without Return. Leaving the screen commits the
    // edited field, so 120 is stored.
    options->priorityField()->selectAll();
    options->priorityField()->typeText(QStringLiteral("120"));
    options->viewWillDisappear(false);
    EXPECT_EQ(defaults().objectForKey(SettingsKey::sACNPriority), QVariant(120)) << "typed but not confirmed";
    EXPECT_EQ(posts.posts.size(), 2u) << "the unchanged universe is not committed again";
}

TEST_F(PrefsScreensTest, SettingsNodeNameAndFadeTime)
{
    auto settings = shown<PrefsViewController>();
    PostRecorder posts(NotificationName::ArtNetNodeNameDidChange);
    TextField* name = settings->nodeNameField();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Ostrella");
    // One character over the limit of 17. The first Return refuses and cuts the text; a second
    // Return on the shortened text stores it.
    name->setText(QString(18, 'x'));
    EXPECT_FALSE(settings->textFieldShouldReturn(name));
    EXPECT_EQ(name->text(), QString(17, 'x'));
    EXPECT_EQ(alerts.lastAlert()->title(), "Node Name Error");
    EXPECT_TRUE(settings->textFieldShouldReturn(name));
    EXPECT_EQ(defaults().objectForKey(SettingsKey::ArtNetNodeName), QVariant(QString(17, 'x')));
    // An empty name is refused, and the field goes back to the default name, not to the 17
    // characters just stored.
    name->setText(QString());
    EXPECT_FALSE(settings->textFieldShouldReturn(name));
    EXPECT_EQ(name->text(), "Ostrella");
    // Three Returns but one post: a refused name isn't announced, unlike a refused universe above.
    EXPECT_EQ(posts.posts.size(), 1u);

    TextField* fade = settings->fadeField();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->text(), "4.0s");
    // The text "4.0s" already has a decimal point, so a second one is blocked while typing.
    EXPECT_FALSE(settings->textFieldShouldChangeCharacters(fade, 4, 0, QStringLiteral(".")));
    // The unit is added for display only: 45 is stored as 45.0 and shown as "45.0s".
    fade->setText(QStringLiteral("45"));
    EXPECT_TRUE(settings->textFieldShouldReturn(fade));
    EXPECT_EQ(defaults().floatForKey(QTXOstrellaCueStackItem::kDefaultFadeInTimeKey), 45.0f);
    EXPECT_EQ(fade->text(), "45.0s");
    fade->setText(QStringLiteral("60.5"));
    EXPECT_FALSE(settings->textFieldShouldReturn(fade));
    // After a refusal the last stored time returns without its unit.
    EXPECT_EQ(fade->text(), "45.0");
    EXPECT_EQ(settings->holdValueLabel()->text(), "1.0s");
}

TEST_F(PrefsScreensTest, TheHoldTimeRowOpensThePickerWhichStoresTheDefaultHold)
{
    auto settings = shown<PrefsViewController>();
    // Row 1 of section 2 is the hold time, and selecting it pushes the picker.
    settings->didSelectRow(2, 1);
    TimePickerViewController* picker = settings->holdTimePicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(navigation->topViewController(), picker);
    EXPECT_EQ(picker->label()->text(), "0d 00:00:01.0") << "the wheels start at the stored hold";
    picker->timePickerView()->selectRow(2, 2);
    // The signal is emitted by hand, as if the user had turned the wheel; the handler behind it
    // stores the time. The minutes become 2 beside the 1 second already there: 2 × 60 + 1 = 121
    // seconds, shown as "02:01.0".
    emit picker->timePickerView()->didSelectRow(2, 2);
    EXPECT_FLOAT_EQ(defaults().floatForKey(QTXOstrellaCueStackItem::kDefaultCueHoldTimeKey), 121.0f);
    EXPECT_EQ(settings->holdValueLabel()->text(), "02:01.0");
}

TEST_F(PrefsScreensTest, LockSwitchShowsThePasscodeRow)
{
    auto settings = shown<PrefsViewController>();
    EXPECT_EQ(settings->numberOfRows(3), 1);
    auto* lock = dynamic_cast<PrefsUISwitchTableCell*>(settings->tableView()->cellForRow(3, 0));
    ASSERT_NE(lock, nullptr);
    // The tap goes to the switch inside the row. Turning the lock on adds the passcode row below
    // it, where there was one row before.
    ASSERT_TRUE(ScreenInput::tapRow(*settings, 3, 0, lock->switchControl()));
    EXPECT_TRUE(defaults().boolForKey(SettingsKey::FSUsePassword));
    ASSERT_NE(settings->tableView()->cellForRow(3, 1), nullptr);
}

TEST_F(PrefsScreensTest, OscPortIsStoredAsANumber)
{
    auto settings = shown<PrefsViewController>();
    ASSERT_TRUE(ScreenInput::tapRow(*settings, 4, 1));
    auto* osc = dynamic_cast<RCoscViewController*>(navigation->topViewController());
    ASSERT_NE(osc, nullptr);
    // Here even the default is an integer, unlike the sACN defaults.
    EXPECT_EQ(defaults().objectForKey(SettingsKey::OSCInputPort), QVariant(8000));
    PostRecorder posts(NotificationName::OSCEnabledDidChange);
    // The order matters: 70000 and 0 must both leave the 9001 accepted before them, in the
    // defaults and in the field.
    const struct {
        const char* typed;
        bool accepted;
        int stored;
    } cases[] = {{"9001", true, 9001}, {"70000", false, 9001}, {"0", false, 9001}, {"65535", true, 65535}};
    for (const auto& c : cases) {
        osc->textField()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(osc->textFieldShouldReturn(osc->textField()), c.accepted) << c.typed;
        EXPECT_EQ(defaults().objectForKey(SettingsKey::OSCInputPort), QVariant(c.stored));
        EXPECT_EQ(osc->textField()->text(), QString::number(c.stored));
    }
    EXPECT_EQ(alerts.lastAlert()->title(), "Invalid Port");
    // Four Returns make four posts, the two refusals included.
    EXPECT_EQ(posts.posts.size(), 4u);
    EXPECT_EQ(defaults().integerForKey(SettingsKey::OSCInputPort), 65535);
}

TEST_F(PrefsScreensTest, NodeChooserRefusesABadAddress)
{
    auto chooser = shown<LightProtocolSourcesTableViewController>();
    EXPECT_EQ(chooser->titleForFooter(1), "Searching...");
    auto* unicast = dynamic_cast<PrefsUISwitchTableCell*>(chooser->tableView()->cellForRow(0, 0));
    ASSERT_NE(unicast, nullptr);
    // Unicast is switched on first, as the address field belongs to it.
    ScreenInput::tap(unicast->switchControl());
    ASSERT_NE(chooser->textField(), nullptr);
    // 300 doesn't fit an octet. Nothing was stored before, so the field ends up empty.
    chooser->textField()->setText(QStringLiteral("10.0.0.300"));
    EXPECT_FALSE(chooser->textFieldShouldReturn(chooser->textField()));
    EXPECT_EQ(alerts.lastAlert()->title(), "Invalid IP Address");
    EXPECT_EQ(chooser->textField()->text(), QString());
    chooser->textField()->setText(QStringLiteral("10.0.0.30"));
    EXPECT_TRUE(chooser->textFieldShouldReturn(chooser->textField()));
    EXPECT_EQ(chooser->titleForFooter(0), "Now unicasting to 10.0.0.30");
}

TEST_F(PrefsScreensTest, InputMonitorCoverPagingAndDetail)
{
    // Input is off before the screen is built, so the cover must be up from the first appearance.
    defaults().setBool(SettingsKey::NodeInputEnabled, false);
    auto monitor = shown<InputDetailViewController>();
    EXPECT_FALSE(monitor->disabledView()->isHidden());
    EXPECT_EQ(monitor->disabledView()->messageLabel()->text(), "Input Disabled");

    defaults().setBool(SettingsKey::NodeInputEnabled, true);
    // Recorded from after the first appearance, so the single post is the data request made when
    // the screen appears again with input on.
    PostRecorder requests(NotificationName::ArtNetDMXInputDataChange);
    monitor->viewWillAppear(false);
    EXPECT_TRUE(monitor->disabledView()->isHidden());
    EXPECT_EQ(requests.posts.size(), 1u);

    const std::shared_ptr<DMXChannelList> channels = KVDMXChannel::universe();
    monitor->setGridContent(channels);
    // Paging back from the first page stays at channel 1.
    monitor->pageBackward();
    EXPECT_EQ(monitor->gridView()->startChannel(), 1);
    // Twenty steps are more than the pages there are, so the start must stop at 511, and the last
    // page still reaches channel 512.
    for (int page = 0; page < 20; ++page)
        monitor->pageForward();
    EXPECT_EQ(monitor->gridView()->startChannel(), 511);

    // The click point comes from the grid's own geometry, so it depends on the last page being
    // shown.
    QTest::mouseClick(monitor->gridView(), Qt::LeftButton, {},
        QRectF(monitor->gridView()->gridGeometry().boxForChannel(512)).center().toPoint());
    ASSERT_NE(monitor->channelDetail(), nullptr);
    EXPECT_TRUE(monitor->channelViewLoaded());
    EXPECT_EQ(monitor->channelDetail()->representedItem()->channel(), 512);
    // Channel 512 is the last one, so next stays there instead of wrapping; previous then gives
    // 511.
    monitor->loadNextChannel();
    EXPECT_EQ(monitor->channelDetail()->representedItem()->channel(), 512);
    monitor->loadPreviousChannel();
    EXPECT_EQ(monitor->channelDetail()->channelLabel()->text(), "Channel 511");

    InputHistoryView* history = monitor->channelDetail()->inputHistoryView();
    history->clearPlotPoints();
    // 200 points are more than the plot holds, so the count stops at 192 and index 191 is the last
    // one. A value of 255 plots at the full height of 180.
    for (int refresh = 0; refresh < 200; ++refresh)
        history->addPointForValue(255);
    EXPECT_EQ(history->frameNumber(), 192u);
    EXPECT_EQ(history->plotPoints()[191], 180.0f);
    // The newest point is found at index 0 even with the plot full. Its height is 85 × 180 / 255 =
    // 60.
    history->addPointForValue(85);
    EXPECT_EQ(history->plotPoints()[0], 60.0f);

    // Closing the detail has to leave the monitor itself on top of the stack.
    monitor->hideInputDetails();
    EXPECT_EQ(navigation->topViewController(), monitor.get());
}
} // namespace
