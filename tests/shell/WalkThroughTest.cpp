#include "ArtNetTestPeer.h"
#include "ConsoleSteps.h"
#include "InstantAnimations.h"
#include "MulticastTestSocket.h"
#include "ScreenConsistency.h"
#include "StackSteps.h"
#include "TestHome.h"
#include "WaitUntil.h"
#include "WindowPointer.h"
#include "artnet/ArtNetPacket.h"
#include "audio/screens/AudioFFTViewController.h"
#include "audio/screens/AudioToolPresenter.h"
#include "core/ApplicationLifecycle.h"
#include "core/FullscreenPasscode.h"
#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "core/SettingsDefaults.h"
#include "cues/CoverFlowPresenter.h"
#include "cues/CoverFlowView.h"
#include "cues/CueAssembly.h"
#include "cues/CueDetailPresenter.h"
#include "cues/CueDetailViewController.h"
#include "cues/CueSceneDetailView.h"
#include "cues/MasterPlayViewController.h"
#include "cues/StacksActionViewController.h"
#include "files/DocumentsPresenter.h"
#include "files/FileAssembly.h"
#include "files/SaveViewController.h"
#include "mixer/MixerAssembly.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "mixer/TrackValueEditorPresenter.h"
#include "net/E131Packet.h"
#include "patch/AddTrackModeViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/PasswordStore.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationBar.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/PopoverController.h"
#include "platform/uikit/SegmentedControl.h"
#include "platform/uikit/TableViewCell.h"
#include "platform/uikit/TextField.h"
#include "prefs/LightProtocolSourcesTableViewController.h"
#include "prefs/PasscodeEnterView.h"
#include "prefs/PrefsUISwitchTableCell.h"
#include "prefs/PrefsViewController.h"
#include "prefs/StatusTableModel.h"
#include "prefs/StatusTextTableCell.h"
#include "prefs/StatusViewController.h"
#include "shell/AddMenuPresenter.h"
#include "shell/Console.h"
#include "shell/ControlsAddMenuTableView.h"
#include "shell/CuePagesGrid.h"
#include "shell/FolderJoins.h"
#include "shell/MainMenuPresenter.h"
#include "shell/MainMenuTableView.h"
#include "shell/MainViewController.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "shell/StartScreenPresenter.h"
#include "shell/StatusPopovers.h"
#include "shell/ToolbarMenus.h"
#include "show/FirstRunInstaller.h"
#include "show/ProjectFile.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaCueStack.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SettingsKeys.h"
#include "widgets/ColorChooser.h"
#include "widgets/CueActivateButton.h"
#include "widgets/CueNameButton.h"
#include "widgets/GroupedTableView.h"
#include "widgets/PrefsSwitch.h"
#include "widgets/QTXCustomUITextField.h"
#include "widgets/QTXFader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

// The console walked through as an operator uses it, from a first launch to a relaunch: every
// step is taken with the pointer and the keys in the real window, and its effect is read on
// the wire (Art-Net and sACN received inside a network namespace of the test's own) or on disk.
namespace {
using namespace ConsoleSteps;
using StackSteps::shownPopover;
using Frame = std::vector<uint8_t>;
constexpr int kArtDmxDataOffset = 18;

// The console as main() builds it; a first launch greets with the start screen.
struct LaunchedConsole {
    LaunchedConsole()
        : firstLaunch(!UserDefaults::standard().stringForKey(FirstRunInstaller::kCurrentVersionKey))
    {
        console.attach(controller);
        startScreen.emplace(*console.window().window(), *console.files().documents);
        controller.lifecycle().didFinishLaunching();
        console.show();
        if (firstLaunch)
            startScreen->show();
        controller.lifecycle().didBecomeActive();
    }
    ~LaunchedConsole() { controller.stopOutputTimer(); }
    void quit() { controller.lifecycle().quit(); }

    bool firstLaunch;
    OstrellaAppDelegate controller;
    Console console;
    MainWindow& window = console.window();
    std::optional<StartScreenPresenter> startScreen;
};

// Every frame the wire carries, Art-Net and sACN side by side.
class Wire {
public:
    // The frame once it has stayed the same for a run of frames.
    Frame settled()
    {
        constexpr int kSameFrames = 10;
        int same = 0;
        Frame previous;
        return artNetUntil([&](const Frame& frame) {
            same = frame == previous ? same + 1 : 0;
            previous = frame;
            return same >= kSameFrames;
        });
    }
    // Runs the main loop until an Art-Net frame satisfies `wanted`; the last frame seen.
    Frame artNetUntil(const std::function<bool(const Frame&)>& wanted)
    {
        const auto end = std::chrono::steady_clock::now() + kPatience;
        Frame last;
        while (std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents();
            const auto packet = nextArtDmx(artNet_, 20);
            if (!packet || int(packet->size()) <= kArtDmxDataOffset)
                continue;
            last.assign(packet->begin() + kArtDmxDataOffset, packet->end());
            history.push_back(last);
            if (wanted(last))
                break;
        }
        return last;
    }
    // The first of the next `count` Art-Net frames that differs from `expected`, else `expected`.
    Frame staysAt(const Frame& expected, int count = 20)
    {
        int seen = 0;
        return artNetUntil([&](const Frame& frame) { return frame != expected || ++seen >= count; });
    }
    Frame sACNUntil(const std::function<bool(const Frame&)>& wanted)
    {
        const auto end = std::chrono::steady_clock::now() + kPatience;
        Frame last;
        while (std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents();
            const auto packet = sACN_.receive(20);
            const auto parsed = packet ? E131::parsePacket(*packet) : std::nullopt;
            if (!parsed)
                continue;
            last.assign(parsed->slotData.begin(), parsed->slotData.end());
            if (wanted(last))
                break;
        }
        return last;
    }
    std::vector<Frame> history;

private:
    UdpTestSocket artNet_{"0.0.0.0", ArtNet::kUdpPort};
    MulticastTestSocket sACN_ = MulticastTestSocket::receiver("239.255.0.1", E131::kPort);
};

std::function<bool(const Frame&)> channelsAre(std::vector<std::pair<int, int>> levels)
{
    return [levels](const Frame& frame) {
        return std::all_of(levels.begin(), levels.end(), [&](const auto& level) {
            return frame.size() >= size_t(level.first) && frame[size_t(level.first - 1)] == level.second;
        });
    };
}

// The status popover's Node row, clicked in the window, opens the list of Art-Net nodes.
LightProtocolSourcesTableViewController* openArtNetNodeList(Console& console)
{
    StatusPopovers& status = *console.menus().statusPopovers;
    tap(status.statusButton());
    GroupedTableView* rows = status.statusViewController().tableView();
    rows->scrollToRow(StatusTableModel::ArtNet, 1);
    tap(rows->cellForRow(StatusTableModel::ArtNet, 1));
    LightProtocolSourcesTableViewController* nodes = status.statusViewController().nodeChooser();
    EXPECT_TRUE(nodes && nodes->view()->isVisible()) << "the Node row opens the node list";
    return nodes;
}

// The first node that polling lists, picked with a click; its name, or nothing.
QString pickFirstArtNetNode(Console& console)
{
    LightProtocolSourcesTableViewController* nodes = openArtNetNodeList(console);
    if (!nodes || !waitUntil([&] {
            QCoreApplication::processEvents();
            return nodes->numberOfRows(1) > 0;
        }))
        return {};
    nodes->tableView()->scrollToRow(1, 0);
    TableViewCell* row = nodes->tableView()->cellForRow(1, 0);
    const QString name = row->textLabel()->text();
    tap(row);
    return name;
}

// What the status popover's Node row says, read with the popover open.
QString statusNodeText(Console& console)
{
    MainWindow& window = console.window();
    StatusPopovers& status = *console.menus().statusPopovers;
    tap(status.statusButton());
    GroupedTableView* rows = status.statusViewController().tableView();
    auto* node = dynamic_cast<StatusTextTableCell*>(rows->cellForRow(StatusTableModel::ArtNet, 1));
    const QString text = node ? node->subTextLabel()->text() : QString();
    WindowPointer::pressKey(*window.window(), Qt::Key_Escape);
    return text;
}

bool allZero(const Frame& frame)
{
    return !frame.empty() && std::all_of(frame.begin(), frame.end(), [](uint8_t level) { return level == 0; });
}

class WalkThroughTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;

    void SetUp() override
    {
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
        SettingsDefaults::registerInStandardStore();
        // The operator's settings file turns both outputs on and sends every frame.
        UserDefaults& settings = UserDefaults::standard();
        settings.setBool(SettingsKey::NodeEnabled, true);
        settings.setBool(SettingsKey::sACNEnabled, true);
        settings.setBool(SettingsKey::PowerSavingEnabled, false);
    }

    Wire wire;
};

TEST_F(WalkThroughTest, FromAFirstLaunchToARelaunchEveryStepReachesTheWireOrTheDisk)
{
    const QString savedPath = FirstRunInstaller::projectsFolder() + "/Walk Through.ostrella";
    Frame beforeQuit;
    int colorChannel = 0;
    {
        LaunchedConsole launched;
        Console& console = launched.console;
        MainWindow& window = console.window();
        OstrellaAppDelegate& controller = launched.controller;
        ASSERT_TRUE(launched.firstLaunch);
        const auto expectScreensFollowShow = [&] { EXPECT_EQ(ScreenConsistency(controller, console).report(), ""); };

        // The start screen offers the example projects; one tap opens one.
        ASSERT_TRUE(launched.startScreen->isShown());
        MainViewController* start = launched.startScreen->startScreen();
        const auto example = std::find_if(start->exampleButtons().begin(), start->exampleButtons().end(),
            [](Button* button) { return button->currentTitle() == "Small Dimmer Rig"; });
        ASSERT_NE(example, start->exampleButtons().end());
        tap(*example);
        EXPECT_FALSE(launched.startScreen->isShown());
        MixerDetailView* frontLeft = columnNamed(window.mixerView(), "Front Left");
        ASSERT_NE(frontLeft, nullptr) << "the example's tracks are in the mixer";
        expectScreensFollowShow();

        // Front Left (channel 1) up to full.
        dragFader(frontLeft->slider(), true);
        EXPECT_TRUE(channelsAre({{1, 255}})(wire.artNetUntil(channelsAre({{1, 255}}))));
        EXPECT_TRUE(channelsAre({{1, 255}})(wire.sACNUntil(channelsAre({{1, 255}})))) << "sACN carries the same frame";
        expectScreensFollowShow();

        // A colour changer from the Add menu, patched after the rig.
        const size_t itemsBefore = controller.show().trackItems.size();
        chooseAddMenuRow(console, ControlsAddMenuTableView::NewTrack, 1);
        auto* mode = shownPopover<AddTrackModeViewController>();
        ASSERT_NE(mode, nullptr) << "Color Changer asks for the colour mode";
        tap(mode->tableView()->cellForRow(0, 0));
        ASSERT_EQ(controller.show().trackItems.size(), itemsBefore + 1);
        const auto changer = std::dynamic_pointer_cast<QTXOstrellaOutTrack>(controller.show().trackItems.back());
        ASSERT_TRUE(changer);
        colorChannel = changer->channelStart().value_or(0);
        EXPECT_GT(colorChannel, 1) << "patched after the rig";
        EXPECT_EQ(changer->channelEnd(), colorChannel + 2);
        expectScreensFollowShow();

        // Its level up and its colours typed in as pure red.
        MixerDetailView* changerColumn
            = columnOf(window.mixerView(), [&](const TrackPtr& track) { return track == changer; });
        ASSERT_NE(changerColumn, nullptr);
        dragFader(changerColumn->slider(), true);
        tap(changerColumn->topLeftMixerButton());
        ColorChooser* chooser = console.mixer().valueEditor->colorChooser();
        ASSERT_NE(chooser, nullptr);
        typeAndReturn(chooser->textField(1), "0");
        typeAndReturn(chooser->textField(2), "0");
        typeAndReturn(chooser->textField(0), "255");
        closePopover(window);
        tap(changerColumn->topRightMixerButton());
        chooser = console.mixer().valueEditor->colorChooser();
        ASSERT_NE(chooser, nullptr);
        typeAndReturn(chooser->textField(1), "0");
        typeAndReturn(chooser->textField(2), "0");
        typeAndReturn(chooser->textField(0), "255");
        closePopover(window);
        const auto red = channelsAre({{1, 255}, {colorChannel, 255}, {colorChannel + 1, 0}, {colorChannel + 2, 0}});
        EXPECT_TRUE(red(wire.artNetUntil(red)));
        EXPECT_TRUE(red(wire.sACNUntil(red)));
        expectScreensFollowShow();

        const Frame lit = wire.settled();

        // The main menu closed by a click on "BO": the click only closes it, and the stage stays
        // lit. Then blackout and back.
        Button* blackout = window.masterToolbar()->blackoutButton();
        tap(window.masterToolbar()->masterButton());
        ASSERT_NE(PopoverController::visiblePopover(), nullptr) << "the main menu is open";
        tap(blackout);
        EXPECT_EQ(PopoverController::visiblePopover(), nullptr);
        EXPECT_FALSE(window.masterToolbar()->showsBlackout());
        EXPECT_EQ(wire.staysAt(lit), lit) << "the click that closed the menu left the stage lit";
        tap(blackout);
        EXPECT_TRUE(allZero(wire.artNetUntil(allZero)));
        EXPECT_TRUE(allZero(wire.sACNUntil(allZero)));
        tap(blackout);
        const Frame back = wire.artNetUntil([&](const Frame& frame) { return frame == lit; });
        EXPECT_EQ(back, lit) << "the look comes back";
        expectScreensFollowShow();

        // The look recorded as a cue from the Add menu; a tap on its pad switches it off and
        // the stage goes dark, a second tap brings the look back.
        const size_t cuesBefore = controller.show().cueScenes.size();
        chooseAddMenuRow(console, ControlsAddMenuTableView::NewCue, 0);
        ASSERT_EQ(controller.show().cueScenes.size(), cuesBefore + 1);
        const CuePtr recorded = controller.show().cueScenes.back();
        EXPECT_TRUE(recorded->isActive()) << "a new cue is selected";
        closePopover(window);
        CueSceneDetailView* pad = window.cuePagesGrid()->detailViewForItem(recorded);
        ASSERT_NE(pad, nullptr) << "the new cue has a pad on the page shown";
        tap(pad->touchPad());
        EXPECT_FALSE(recorded->isActive());
        EXPECT_TRUE(allZero(wire.artNetUntil(allZero)));
        tap(pad->touchPad());
        EXPECT_TRUE(recorded->isActive());
        const Frame recalled = wire.artNetUntil([&](const Frame& frame) { return frame == lit; });
        EXPECT_EQ(recalled, lit) << "the cue holds the look";
        expectScreensFollowShow();

        // The recorded cue is frozen from its detail popover, so the faders no longer edit it;
        // it is switched off, and the tracks, which still hold its look, carry on.
        CueDetailViewController* detail = openCueDetail(console, recorded);
        ASSERT_NE(detail, nullptr);
        tap(detail->actionRow());
        tap(alertButton(window.window(), "OK"));
        EXPECT_EQ(recorded->cueType(), QTXOstrellaCue::Frozen);
        EXPECT_FALSE(controller.show().lastSelectedEditableCue);
        EXPECT_FALSE(recorded->isActive());
        closePopover(window);
        expectScreensFollowShow();

        // A second look, Front Left down, recorded as a second cue with a fade of its own.
        frontLeft = columnNamed(window.mixerView(), "Front Left");
        ASSERT_NE(frontLeft, nullptr);
        dragFader(frontLeft->slider(), false);
        const auto dimmed = channelsAre({{1, 0}, {colorChannel, 255}});
        EXPECT_TRUE(dimmed(wire.artNetUntil(dimmed)));
        chooseAddMenuRow(console, ControlsAddMenuTableView::NewCue, 0);
        ASSERT_EQ(controller.show().cueScenes.size(), cuesBefore + 2);
        const CuePtr second = controller.show().cueScenes.back();
        detail = openCueDetail(console, second);
        ASSERT_NE(detail, nullptr);
        typeAndReturn(detail->fadeField(), "1.5");
        EXPECT_FLOAT_EQ(second->transitionDurationIn().value_or(0), 1.5f);
        closePopover(window);
        expectScreensFollowShow();

        // From the first cue to the second: Front Left passes through the levels between and
        // lands on the second look; the colour both cues hold stays.
        const auto firstLook = channelsAre({{1, 255}, {colorChannel, 255}});
        tap(window.cuePagesGrid()->detailViewForItem(recorded)->touchPad());
        EXPECT_TRUE(firstLook(wire.artNetUntil(firstLook)));
        std::vector<int> passedThrough;
        tap(window.cuePagesGrid()->detailViewForItem(second)->touchPad());
        const Frame landed = wire.artNetUntil([&](const Frame& frame) {
            if (frame[0] > 0 && frame[0] < 255 && (passedThrough.empty() || passedThrough.back() != frame[0]))
                passedThrough.push_back(frame[0]);
            return dimmed(frame);
        });
        EXPECT_TRUE(dimmed(landed));
        EXPECT_GE(passedThrough.size(), 5u) << "a fade, not a cut";
        EXPECT_TRUE(std::is_sorted(passedThrough.rbegin(), passedThrough.rend()));
        expectScreensFollowShow();

        // A stack of the two cues built on the stack playback screen and played with its
        // transport: the first cue's look comes, then the second's.
        tapSegment(window.masterToolbar()->masterSegmentedControl(), 1);
        MasterPlayViewController& stackScreen = *console.cues().stackPlay.get();
        ASSERT_TRUE(stackScreen.view()->isVisible());
        tap(stackScreen.controls().actionButton);
        auto* stackActions = shownPopover<StacksActionViewController>();
        ASSERT_NE(stackActions, nullptr);
        tap(stackActions->clearCuesButton());
        tap(alertButton(window.window(), "OK"));
        stackScreen.dismissPopovers();
        const StackPtr stack = controller.output().shownStack();
        ASSERT_TRUE(stack && stack->cues()->empty());
        const int firstIndex = int(controller.show().cueScenes.size()) - 2;
        StackSteps::addCues(stackScreen, {firstIndex, firstIndex + 1});
        ASSERT_EQ(stack->cues()->size(), 2u);
        EXPECT_EQ(stack->cues()->at(0)->cue(), recorded);
        StackSteps::timeItems(stackScreen, QStringLiteral("1.0"));
        expectScreensFollowShow();
        tap(stackScreen.controls().playButton);
        EXPECT_TRUE(stackScreen.isPlaying());
        EXPECT_TRUE(firstLook(wire.artNetUntil(firstLook)));
        expectScreensFollowShow();
        EXPECT_TRUE(dimmed(wire.artNetUntil(dimmed)));
        tap(stackScreen.controls().playButton);
        EXPECT_TRUE(waitUntil([&] { return !controller.engine().state().isPlaying.load(); }));
        tapSegment(window.masterToolbar()->masterSegmentedControl(), 0);
        EXPECT_FALSE(stackScreen.view()->isVisible());
        expectScreensFollowShow();

        // The Art-Net node list opened from the status popover twice, a node picked each time:
        // the first time closed with Escape, the second by a click on "BO", which only closes
        // it. The status screen names the picked node.
        window.window()->activateWindow();
        const Frame beforeStatus = wire.settled();
        for (int showing = 1; showing <= 2; ++showing) {
            const QString picked = pickFirstArtNetNode(console);
            ASSERT_FALSE(picked.isEmpty()) << "showing " << showing << ": the console's own node answers the poll";
            EXPECT_EQ(console.menus().statusPopovers->statusViewController().nodeChooser()->titleForFooter(0),
                QStringLiteral("Now unicasting to ") + picked);
            if (showing == 1) {
                WindowPointer::pressKey(*window.window(), Qt::Key_Escape);
                EXPECT_EQ(PopoverController::visiblePopover(), nullptr) << "Escape closes the status popover";
            } else {
                tap(window.masterToolbar()->blackoutButton());
                EXPECT_EQ(PopoverController::visiblePopover(), nullptr);
                EXPECT_FALSE(window.masterToolbar()->showsBlackout())
                    << "the click that closed the popover only closed it";
            }
            EXPECT_EQ(statusNodeText(console), picked) << "showing " << showing;
            expectScreensFollowShow();
        }
        // The only node here is the console itself: unicast to its own address reaches one of
        // the sockets on the Art-Net port, the console's or the test's, as the kernel picks, so
        // the wire is read again once the operator has turned unicast off.
        LightProtocolSourcesTableViewController* nodes = openArtNetNodeList(console);
        ASSERT_NE(nodes, nullptr);
        auto* unicast = dynamic_cast<PrefsUISwitchTableCell*>(nodes->tableView()->cellForRow(0, 0));
        ASSERT_NE(unicast, nullptr);
        tap(unicast->switchControl());
        EXPECT_EQ(nodes->titleForFooter(0), "Now multicasting to all nodes");
        WindowPointer::pressKey(*window.window(), Qt::Key_Escape);
        EXPECT_EQ(statusNodeText(console), "Multicast");
        EXPECT_EQ(wire.artNetUntil([&](const Frame& frame) { return frame == beforeStatus; }), beforeStatus);
        expectScreensFollowShow();

        // A passcode set on the keypad of the settings, with the pointer and then the keys,
        // locks the full-screen cover flow: a wrong one typed is refused, the right one lets
        // the operator leave.
        chooseMainMenuRow(console, MainMenuTableView::Settings);
        PrefsViewController* settings = console.menus().mainMenu->prefsViewController();
        ASSERT_NE(settings, nullptr);
        settings->tableView()->scrollToRow(3, 0);
        auto* lock = dynamic_cast<PrefsUISwitchTableCell*>(settings->tableView()->cellForRow(3, 0));
        ASSERT_NE(lock, nullptr);
        tap(lock->switchControl());
        settings->tableView()->scrollToRow(3, 1);
        tap(settings->tableView()->cellForRow(3, 1));
        auto* keypad = dynamic_cast<PasscodeEnterView*>(settings->navigationController()->topViewController()->view());
        ASSERT_NE(keypad, nullptr) << "Set Passcode shows the keypad";
        for (int digit : {2, 4, 6, 8})
            tap(keypad->keyButton(digit));
        WindowPointer::typeText(*window.window(), "2468");
        const FullscreenPasscode passcode(PasswordStore::standard());
        EXPECT_TRUE(waitUntil([&] { return passcode.matches(QStringLiteral("2468")); })) << "clicked, then typed again";
        WindowPointer::pressKey(*window.window(), Qt::Key_Escape);
        EXPECT_EQ(PopoverController::visiblePopover(), nullptr);
        tapItem(window.masterToolbar(), window.masterToolbar()->coverFlowButton());
        CoverFlowView* flow = console.cues().coverFlow->view();
        ASSERT_NE(flow, nullptr);
        tap(flow->cornerButton());
        ASSERT_NE(alertButton(window.window(), "OK"), nullptr) << "the lock asks for the passcode";
        WindowPointer::typeText(*window.window(), "1357");
        tap(alertButton(window.window(), "OK"));
        EXPECT_FALSE(flow->isUnlocked()) << "a wrong passcode is refused";
        WindowPointer::typeText(*window.window(), "2468");
        WindowPointer::pressKey(*window.window(), Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_TRUE(flow->isUnlocked());
        tap(flow->cornerButton());
        EXPECT_TRUE(waitUntil([&] {
            return !console.cues().coverFlow->view() || !console.cues().coverFlow->view()->isVisible();
        })) << "the exit face leaves the cover flow";
        expectScreensFollowShow();

        // Saved under a new name from the main menu, with Save clicked while the name is typed.
        chooseMainMenuRow(console, MainMenuTableView::SaveProject);
        NavigationController* sheet = console.files().documents->presented();
        ASSERT_NE(sheet, nullptr);
        auto* save = dynamic_cast<SaveViewController*>(sheet->topViewController());
        ASSERT_NE(save, nullptr);
        WindowPointer::clickOn(*save->textField());
        WindowPointer::pressKey(*window.window(), Qt::Key_A, Qt::ControlModifier);
        WindowPointer::typeText(*window.window(), "Walk Through");
        WindowPointer::clickOn(*sheet->navigationBar()->rightView());
        QCoreApplication::processEvents();
        EXPECT_FALSE(controller.screens().mainWindow->isPresentingModal());
        const auto saved = ProjectFile::read(savedPath);
        ASSERT_TRUE(saved) << "the project is on disk";
        EXPECT_EQ(saved->trackItems.size(), itemsBefore + 1);
        expectScreensFollowShow();

        beforeQuit = wire.settled();
        launched.quit();
    }

    // Relaunched, the console comes back with the same show on the wire, and no start screen.
    LaunchedConsole launched;
    EXPECT_FALSE(launched.firstLaunch);
    EXPECT_FALSE(launched.startScreen->isShown());
    const Frame again = wire.artNetUntil([&](const Frame& frame) { return frame == beforeQuit; });
    EXPECT_EQ(again, beforeQuit);
    EXPECT_TRUE(channelsAre({{colorChannel, beforeQuit[size_t(colorChannel - 1)]}})(
        wire.sACNUntil(channelsAre({{colorChannel, beforeQuit[size_t(colorChannel - 1)]}}))));
    EXPECT_TRUE(QFile::exists(savedPath));
    EXPECT_EQ(ScreenConsistency(launched.controller, launched.console).report(), "");
}

// The example with a sound-controlled track, opened from the start screen: the track's Audio
// button opens the audio tool.
TEST_F(WalkThroughTest, TheSoundExampleReachesTheAudioToolFromItsAudioButton)
{
    LaunchedConsole launched;
    MainViewController* start = launched.startScreen->startScreen();
    const auto example = std::find_if(start->exampleButtons().begin(), start->exampleButtons().end(),
        [](Button* button) { return button->currentTitle() == "Sound to Light"; });
    ASSERT_NE(example, start->exampleButtons().end());
    WindowPointer::clickOn(**example);
    QCoreApplication::processEvents();
    MixerDetailView* beat = columnNamed(launched.console.window().mixerView(), "Beat Strobe");
    ASSERT_NE(beat, nullptr);
    ASSERT_EQ(beat->mixerControlType(), MixerDetailView::SoundFader);
    WindowPointer::clickOn(*beat->topMixerButton());
    AudioFFTViewController* tool = launched.console.joins().audioTool->audioViewController();
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->view()->isVisible()) << "the audio tool is open";
}
} // namespace
