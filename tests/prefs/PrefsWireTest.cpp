#include "ArtNetTestPeer.h"
#include "ConsoleSteps.h"
#include "InstantAnimations.h"
#include "MulticastTestSocket.h"
#include "ScreenConsistency.h"
#include "ScreenInput.h"
#include "TestHome.h"
#include "WaitUntil.h"
#include "artnet/ArtNetPacket.h"
#include "core/OstrellaAppDelegate.h"
#include "core/SettingsDefaults.h"
#include "files/FileAssembly.h"
#include "files/FileTransferPanel.h"
#include "files/HTTPFileServerViewController.h"
#include "net/E131Packet.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/PopoverController.h"
#include "prefs/InputDetailViewController.h"
#include "prefs/LightProtocolSourcesTableViewController.h"
#include "prefs/OSCDestinationsTableViewController.h"
#include "prefs/PrefsNames.h"
#include "prefs/PrefsUISwitchTableCell.h"
#include "prefs/PrefsViewController.h"
#include "prefs/PrefsViewSubController.h"
#include "prefs/RCoscViewController.h"
#include "prefs/StatusTableModel.h"
#include "prefs/StatusViewController.h"
#include "prefs/sACNOutputOptionsTableViewController.h"
#include "shell/Console.h"
#include "shell/MainMenuPresenter.h"
#include "shell/MainMenuTableView.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "shell/StatusPopovers.h"
#include "shell/ToolbarMenus.h"
#include "show/FirstRunInstaller.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaCueStackItem.h"
#include "show/SettingsKeys.h"
#include "widgets/GroupedTableView.h"
#include "widgets/PrefsSwitch.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>

// Settings changed on the status and settings screens, driven by the pointer and the keys,
// reach the running senders: seen on the wire inside the test's own network namespace.
namespace {
constexpr int kArtDmxUniverseOffset = 14;
constexpr int kSacnPriorityOffset = 108;

template <class Screen> Screen* topScreen(PopoverController* popover)
{
    auto* navigation = static_cast<NavigationController*>(popover->contentViewController());
    return dynamic_cast<Screen*>(navigation->topViewController());
}

// Runs the main loop while counting the ArtDmx packets that arrive.
int countArtDmx(const UdpTestSocket& receiver, std::chrono::milliseconds period, std::optional<int> universe = {})
{
    const auto end = std::chrono::steady_clock::now() + period;
    int count = 0;
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        const auto frame = nextArtDmx(receiver, 10);
        if (frame && (!universe || (*frame)[kArtDmxUniverseOffset] == *universe))
            ++count;
    }
    return count;
}

std::optional<std::vector<uint8_t>> nextSacn(MulticastTestSocket& socket)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents();
        if (auto packet = socket.receive(10))
            return packet;
    }
    return std::nullopt;
}

class PrefsWireTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;

    void SetUp() override
    {
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
        SettingsDefaults::registerInStandardStore();
        UserDefaults& settings = UserDefaults::standard();
        settings.setBool(SettingsKey::NodeEnabled, true);
        settings.setBool(SettingsKey::sACNEnabled, true);
        // Every round sends, so that the rate on the wire is the frame rate.
        settings.setBool(SettingsKey::PowerSavingEnabled, false);
        console.attach(controller);
        controller.lifecycle().didFinishLaunching();
        window.show();
        // A show on screen, so that the screen check has one to compare.
        NotificationCenter::defaultCenter().post(NotificationName::LoadItemsFromFile,
            FirstRunInstaller::projectsFolder() + QStringLiteral("/Small Dimmer Rig.ostrella"));
        controller.network().activateArtNet();
        controller.engine().resetTimer();
    }

    void TearDown() override { controller.stopOutputTimer(); }
    std::string screensDisagree() { return ScreenConsistency(controller, console).report(); }

    StatusViewController* openStatus()
    {
        ScreenInput::tap(console.menus().statusPopovers->statusButton());
        return topScreen<StatusViewController>(console.menus().statusPopovers->popover());
    }

    // The screen a row of the status or settings screen opens, or null.
    template <class Screen> Screen* openFrom(PrefsTableViewController* screen, int section, int row)
    {
        if (!screen || !ScreenInput::tapRow(*screen, section, row))
            return nullptr;
        return topScreen<Screen>(PopoverController::visiblePopover());
    }

    // The settings screen with the row of `section` in view.
    PrefsViewController* openSettings(int section = 0)
    {
        ConsoleSteps::chooseMainMenuRow(console, MainMenuTableView::Settings);
        PrefsViewController* settings = console.menus().mainMenu->prefsViewController();
        if (settings) {
            settings->tableView()->scrollToRow(section, 0);
            QCoreApplication::processEvents();
        }
        return settings;
    }

    sACNOutputOptionsTableViewController* openSacnOptions()
    {
        return openFrom<sACNOutputOptionsTableViewController>(openStatus(), StatusTableModel::Sacn, 1);
    }

    // The node chooser, with unicast switched on so that the address row shows.
    LightProtocolSourcesTableViewController* openNodeChooser()
    {
        auto* chooser = openFrom<LightProtocolSourcesTableViewController>(openStatus(), StatusTableModel::ArtNet, 1);
        if (chooser && !chooser->textField()) {
            auto* unicast = dynamic_cast<PrefsUISwitchTableCell*>(chooser->tableView()->cellForRow(0, 0));
            if (unicast)
                ScreenInput::tap(unicast->switchControl());
        }
        return chooser;
    }

    // "Feedback" over "OSC Input", with output on so that its port and address rows show. No row
    // of "OSC Input" leads to it; it is pushed as that row would push it.
    OSCDestinationsTableViewController* openFeedback()
    {
        UserDefaults::standard().setBool(PrefsName::OSCOutputEnabled, true);
        auto* osc = openFrom<RCoscViewController>(openSettings(), 4, 1);
        if (!osc)
            return nullptr;
        auto feedback = std::make_shared<OSCDestinationsTableViewController>();
        feedback->setContentSizeForViewInPopover(osc->contentSizeForViewInPopover());
        osc->navigationController()->pushViewController(feedback, false);
        QCoreApplication::processEvents();
        return feedback.get();
    }

    HTTPFileServerViewController* openFileTransfer()
    {
        ConsoleSteps::chooseMainMenuRow(console, MainMenuTableView::FileTransfer);
        return console.files().fileTransfer->screen();
    }

    UdpTestSocket receiver{"0.0.0.0", ArtNet::kUdpPort};
    OstrellaAppDelegate controller;
    Console console;
    MainWindow& window = console.window();
};

TEST_F(PrefsWireTest, OutputUniverseAndFrameRateReachTheArtNetSender)
{
    StatusViewController* status = openStatus();
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(ScreenInput::tapRow(*status, 1, 4)) << "the Output Universe row";
    auto* picker = topScreen<PrefsViewSubController>(console.menus().statusPopovers->popover());
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->controllerType(), PrefsValuePicker::OutputUniverse);
    ASSERT_TRUE(ScreenInput::tapRow(*picker, 1, 3));
    EXPECT_TRUE(waitUntil([&] { return countArtDmx(receiver, std::chrono::milliseconds(20), 3) > 0; }))
        << "frames leave on universe 3";
    EXPECT_EQ(screensDisagree(), "");

    // The settings from the main menu, once the status popover is closed.
    ConsoleSteps::closePopover(window);
    ScreenInput::tap(window.masterToolbar()->masterButton());
    ASSERT_NE(console.menus().mainMenu->mainMenu(), nullptr);
    ScreenInput::tap(console.menus().mainMenu->mainMenu()->tableView()->cellForRow(0, MainMenuTableView::Settings));
    PrefsViewController* settings = console.menus().mainMenu->prefsViewController();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(ScreenInput::tapRow(*settings, 1, 0)) << "the Output FPS row";
    auto* rates = topScreen<PrefsViewSubController>(PopoverController::visiblePopover());
    ASSERT_NE(rates, nullptr);
    ASSERT_EQ(rates->controllerType(), PrefsValuePicker::FrameRate);
    const int before = countArtDmx(receiver, std::chrono::seconds(1));
    ASSERT_TRUE(ScreenInput::tapRow(*rates, 0, 6)) << "10 frames a second";
    EXPECT_EQ(UserDefaults::standard().objectForKey(SettingsKey::FPSPref), QVariant(QStringLiteral("10")));
    countArtDmx(receiver, std::chrono::milliseconds(200));
    const int after = countArtDmx(receiver, std::chrono::seconds(1));
    // From 30 frames a second to 10: a third as many, and clearly fewer however a loaded
    // machine slows the faster rate.
    EXPECT_LT(after * 3, before * 2);
    EXPECT_GT(after, 0);
    EXPECT_EQ(screensDisagree(), "");
}

TEST_F(PrefsWireTest, SacnUniverseAndPriorityReachTheSacnSender)
{
    StatusViewController* status = openStatus();
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(ScreenInput::tapRow(*status, 2, 1)) << "the sACN Output Universe row";
    auto* options = topScreen<sACNOutputOptionsTableViewController>(console.menus().statusPopovers->popover());
    ASSERT_NE(options, nullptr);
    MulticastTestSocket universe7 = MulticastTestSocket::receiver("239.255.0.7", E131::kPort);
    ScreenInput::typeAndReturn(options->universeField(), QStringLiteral("7"));
    ScreenInput::typeAndReturn(options->priorityField(), QStringLiteral("150"));
    EXPECT_EQ(UserDefaults::standard().objectForKey(SettingsKey::sACNOutUniverse), QVariant(7));
    // The sender starts again a frame after each change; the stream on universe 7 carries
    // the new priority once both are through.
    bool sawPriority = false;
    for (int attempt = 0; attempt < 50 && !sawPriority; ++attempt) {
        const auto packet = nextSacn(universe7);
        ASSERT_TRUE(packet.has_value()) << "sACN on universe 7";
        sawPriority = packet->size() > kSacnPriorityOffset && (*packet)[kSacnPriorityOffset] == 150;
    }
    EXPECT_TRUE(sawPriority);
    EXPECT_EQ(screensDisagree(), "");
}

// Both typed without Return, then Back: leaving commits both, and the stream moves once,
// straight to universe 7 at the new priority, with no stream on universe 7 ended on the way.
TEST_F(PrefsWireTest, LeavingTheSacnOptionsMovesTheStreamOnceToTheTypedUniverseAndPriority)
{
    constexpr size_t kPacketsLookedAt = 15; // half a second of the new stream
    sACNOutputOptionsTableViewController* options = openSacnOptions();
    ASSERT_NE(options, nullptr);
    MulticastTestSocket universe7 = MulticastTestSocket::receiver("239.255.0.7", E131::kPort);
    ConsoleSteps::typeInto(options->universeField(), QStringLiteral("7"));
    ConsoleSteps::typeInto(options->priorityField(), QStringLiteral("150"));
    ConsoleSteps::tap(options->navigationController()->navigationBar()->backButton());
    for (size_t seen = 0; seen < kPacketsLookedAt; ++seen) {
        const auto packet = nextSacn(universe7);
        ASSERT_TRUE(packet.has_value()) << "sACN on universe 7";
        ASSERT_GT(packet->size(), size_t(kSacnPriorityOffset));
        EXPECT_EQ((*packet)[kSacnPriorityOffset], 150) << "packet " << seen;
        EXPECT_FALSE(E131::optionTerminated(*packet)) << "packet " << seen;
    }
    EXPECT_EQ(screensDisagree(), "");
}

// "Output Full Universe" only says how many channels the frames carry: switched while a cue
// fades in, the fade runs on to its end instead of stopping where it was.
TEST_F(PrefsWireTest, OutputFullUniverseSwitchedDuringAFadeLeavesTheFadeRunning)
{
    constexpr float kLongFade = 8.0f;
    constexpr int kFullUniverseRow = 1;
    DmxFrame full;
    full.fill(255);
    ASSERT_TRUE(controller.engine().startCrossfade(DmxFrame{}, full, kLongFade, {}));
    PrefsViewController* settings = openSettings(1);
    ASSERT_NE(settings, nullptr);
    auto* fullUniverse = dynamic_cast<PrefsUISwitchTableCell*>(settings->tableView()->cellForRow(1, kFullUniverseRow));
    ASSERT_NE(fullUniverse, nullptr);
    ScreenInput::tap(fullUniverse->switchControl());
    QCoreApplication::processEvents();

    EXPECT_FALSE(UserDefaults::standard().boolForKey(SettingsKey::SendFullUniverse));
    EXPECT_TRUE(controller.engine().state().inTransitionMode) << "the fade runs on";
    EXPECT_EQ(screensDisagree(), "");
    controller.engine().stopCrossfade();
}

TEST_F(PrefsWireTest, TheInputMonitorsCreateCueButtonRecordsTheInputAsACue)
{
    const size_t before = controller.show().cueScenes.size();
    ScreenInput::tap(console.menus().statusPopovers->inputButton());
    ScreenInput::tap(console.menus().statusPopovers->inputViewController().createCueButton());
    ASSERT_EQ(controller.show().cueScenes.size(), before + 1);
    EXPECT_EQ(controller.show().cueScenes.back()->cueType(), QTXOstrellaCue::FromDMXInput);
    EXPECT_EQ(screensDisagree(), "");
}

// What is typed into a settings value field and left without Return: the screens whose
// keyboard's going commits (the sACN options, the OSC input and feedback ports, the file
// server's password) keep it however they are left; the others (the node name, the fade time,
// the typed Art-Net and feedback addresses) keep the stored value. Opened again, the screen
// shows which.
TEST_F(PrefsWireTest, TypingLeftWithoutReturnIsStoredOnlyWhereLeavingCommits)
{
    enum class Leave { Back, Escape, TapOutside, Done };
    const auto leave = [this](Leave way) {
        if (way == Leave::Escape)
            WindowPointer::pressKey(*window.window(), Qt::Key_Escape);
        else if (way == Leave::TapOutside)
            ConsoleSteps::closePopover(window);
        else if (way == Leave::Back)
            ConsoleSteps::tap(topScreen<ViewController>(PopoverController::visiblePopover())
                                  ->navigationController()
                                  ->navigationBar()
                                  ->backButton());
        else
            ConsoleSteps::tap(
                console.files().fileTransfer->screen()->navigationController()->navigationBar()->rightView());
        QCoreApplication::processEvents();
    };
    const auto open = [](auto* screen, auto field) { return screen ? (screen->*field)() : nullptr; };
    const std::vector<Leave> popoverWays{Leave::Back, Leave::Escape, Leave::TapOutside};
    const struct {
        const char* name;
        std::function<TextField*()> field;
        const char* typed;
        bool stored;
        std::vector<Leave> ways;
    } fields[] = {
        {"node name", [&] { return open(openSettings(), &PrefsViewController::nodeNameField); }, "Stage Left ", false,
            popoverWays},
        {"fade time", [&] { return open(openSettings(2), &PrefsViewController::fadeField); }, "1", false, popoverWays},
        {"OSC input port",
            [&] { return open(openFrom<RCoscViewController>(openSettings(), 4, 1), &RCoscViewController::textField); },
            "910", true, popoverWays},
        {"OSC feedback port", [&] { return open(openFeedback(), &OSCDestinationsTableViewController::portField); },
            "905", true, popoverWays},
        {"OSC feedback address",
            [&] { return open(openFeedback(), &OSCDestinationsTableViewController::addressField); }, "127.0.0.1", false,
            popoverWays},
        {"sACN universe", [&] { return open(openSacnOptions(), &sACNOutputOptionsTableViewController::universeField); },
            "7", true, popoverWays},
        {"sACN priority", [&] { return open(openSacnOptions(), &sACNOutputOptionsTableViewController::priorityField); },
            "15", true, popoverWays},
        {"Art-Net node address",
            [&] { return open(openNodeChooser(), &LightProtocolSourcesTableViewController::textField); }, "127.0.0.1",
            false, popoverWays},
        {"file server password", [&] { return open(openFileTransfer(), &HTTPFileServerViewController::passwordField); },
            "stage-left-", true, {Leave::Done}},
    };
    for (const auto& entry : fields) {
        for (size_t way = 0; way < entry.ways.size(); ++way) {
            SCOPED_TRACE(std::string(entry.name) + ", left by way " + std::to_string(way));
            TextField* field = entry.field();
            ASSERT_NE(field, nullptr);
            const QString before = field->text();
            // Each way types a text of its own, so that what an earlier way stored tells nothing.
            const QString typed = QString::fromLatin1(entry.typed) + QString::number(way + 1);
            ConsoleSteps::typeInto(field, typed);
            leave(entry.ways[way]);
            ConsoleSteps::closePopover(window);
            ASSERT_EQ(console.files().fileTransfer->screen(), nullptr);

            TextField* again = entry.field();
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(again->text(), entry.stored ? typed : before);
            leave(entry.ways.front() == Leave::Done ? Leave::Done : Leave::TapOutside);
            EXPECT_EQ(screensDisagree(), "");
        }
    }
}

// Typing on the settings screen ended without Return, by another row or the other field, is
// dropped, and the field shows the stored value again rather than a name or fade that is not in
// force. Another window taking the focus only pauses the typing.
TEST_F(PrefsWireTest, SettingsTypingEndedWithoutReturnShowsTheStoredValue)
{
    PrefsViewController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    TextField* name = settings->nodeNameField();
    TextField* fade = settings->fadeField();
    const QString storedName = name->text();
    const QString storedFade = fade->text();
    const auto inView = [&](TextField* field) {
        settings->tableView()->scrollToRow(field == name ? 0 : 2, 0);
        QCoreApplication::processEvents();
        return field;
    };
    const auto tapAnotherRow = [&] { ScreenInput::tapRow(*settings, 2, 2); };
    const struct {
        const char* name;
        TextField* field;
        const char* typed;
        QString stored;
        std::function<void()> endTyping;
    } cases[] = {
        {"name, another row", name, "Stage Left", storedName, tapAnotherRow},
        {"name, the fade field", name, "Stage Left", storedName, [&] { ConsoleSteps::tap(inView(fade)); }},
        {"fade, another row", fade, "12", storedFade, tapAnotherRow},
        {"fade, the name field", fade, "12", storedFade, [&] { ConsoleSteps::tap(inView(name)); }},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ConsoleSteps::typeInto(inView(entry.field), QString::fromLatin1(entry.typed));
        entry.endTyping();
        EXPECT_EQ(entry.field->text(), entry.stored);
    }
    EXPECT_EQ(UserDefaults::standard().stringForKey(SettingsKey::ArtNetNodeName), storedName);
    EXPECT_EQ(inView(fade)->text(), storedFade);

    // A refused value leaves the field in editing with what its alert says it shows.
    const struct {
        const char* name;
        TextField* field;
        QString typed;
        QString shown;
    } refused[] = {
        {"name too long", name, QString(18, 'x'), QString(17, 'x')},
        {"fade too long", fade, QStringLiteral("60.5"), QStringLiteral("4.0")},
    };
    for (const auto& entry : refused) {
        SCOPED_TRACE(entry.name);
        ConsoleSteps::typeAndReturn(inView(entry.field), entry.typed);
        EXPECT_EQ(entry.field->text(), entry.shown);
        Button* ok = ConsoleSteps::alertButton(window.window(), QStringLiteral("OK"));
        ASSERT_NE(ok, nullptr);
        ConsoleSteps::tap(ok);
        EXPECT_EQ(entry.field->text(), entry.shown);
        EXPECT_TRUE(entry.field->hasFocus());
        ScreenInput::tapRow(*settings, 2, 2);
    }

    ConsoleSteps::typeInto(inView(name), QStringLiteral("Stage Left"));
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return !window.window()->isActiveWindow(); }));
    EXPECT_EQ(name->text(), "Stage Left");
    window.window()->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return name->hasFocus(); }));
    WindowPointer::pressKey(*window.window(), Qt::Key_Return);
    EXPECT_EQ(UserDefaults::standard().stringForKey(SettingsKey::ArtNetNodeName), "Stage Left");
    EXPECT_EQ(screensDisagree(), "");
}

// A default fade typed with a decimal comma, as many keyboards give it, is the fade meant.
TEST_F(PrefsWireTest, AFadeTypedWithADecimalCommaIsStoredAsMeant)
{
    PrefsViewController* settings = openSettings(2);
    ASSERT_NE(settings, nullptr);
    const struct {
        const char* typed;
        float stored;
        const char* shown;
    } cases[] = {
        {"2,5", 2.5f, "2.5s"},
        {",5", 0.5f, "0.5s"},
        {"1,5,2", 1.52f, "1.5s"},
        {"1.5,2", 1.52f, "1.5s"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.typed);
        ConsoleSteps::typeAndReturn(settings->fadeField(), QString::fromLatin1(entry.typed));
        EXPECT_FLOAT_EQ(
            UserDefaults::standard().floatForKey(QString::fromLatin1(QTXOstrellaCueStackItem::kDefaultFadeInTimeKey)),
            entry.stored);
        EXPECT_EQ(settings->fadeField()->text(), entry.shown);
    }
    EXPECT_EQ(screensDisagree(), "");
}

// A fade typed over the selected value: the point of the value it replaces does not keep the
// typed point out.
TEST_F(PrefsWireTest, AFadeTypedOverTheSelectedValueKeepsItsPoint)
{
    PrefsViewController* settings = openSettings(2);
    ASSERT_NE(settings, nullptr);
    for (const char* typed : {".5", ",5"}) {
        SCOPED_TRACE(typed);
        TextField* fade = settings->fadeField();
        ConsoleSteps::tap(fade);
        WindowPointer::pressKey(*window.window(), Qt::Key_End);
        WindowPointer::pressKey(*window.window(), Qt::Key_Home, Qt::ShiftModifier);
        WindowPointer::typeText(*window.window(), QString::fromLatin1(typed));
        WindowPointer::pressKey(*window.window(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FLOAT_EQ(
            UserDefaults::standard().floatForKey(QString::fromLatin1(QTXOstrellaCueStackItem::kDefaultFadeInTimeKey)),
            0.5f);
        EXPECT_EQ(fade->text(), "0.5s");
        ConsoleSteps::typeAndReturn(fade, QStringLiteral("4"));
    }
    EXPECT_EQ(screensDisagree(), "");
}

// The universe typed without Return, the priority field clicked, and the popover closed by a
// click outside it: the universe is kept, and the sender moves to it.
TEST_F(PrefsWireTest, ASacnUniverseTypedAndLeftByAClickOutsideReachesTheWire)
{
    sACNOutputOptionsTableViewController* options = openSacnOptions();
    ASSERT_NE(options, nullptr);
    MulticastTestSocket universe7 = MulticastTestSocket::receiver("239.255.0.7", E131::kPort);
    ConsoleSteps::typeInto(options->universeField(), QStringLiteral("7"));
    ConsoleSteps::tap(options->priorityField());
    ConsoleSteps::closePopover(window);
    EXPECT_EQ(UserDefaults::standard().objectForKey(SettingsKey::sACNOutUniverse), QVariant(7));
    EXPECT_TRUE(nextSacn(universe7).has_value()) << "sACN on universe 7";
    EXPECT_EQ(screensDisagree(), "");
}
} // namespace
