#include "ArtNetTestPeer.h"
#include "ConsoleLaunch.h"
#include "ConsoleSteps.h"
#include "ConsoleWire.h"
#include "OSCTestBytes.h"
#include "OutputItemViewSubControllerTestAccess.h"
#include "artnet/ArtNetPacket.h"
#include "core/OstrellaAppDelegate.h"
#include "cues/CueAssembly.h"
#include "cues/CueDetailPresenter.h"
#include "cues/CueDetailViewController.h"
#include "cues/CueSceneDetailView.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "mixer/TrackDetailActionsViewController.h"
#include "mixer/TrackDetailView.h"
#include "patch/PatchAssembly.h"
#include "patch/TrackDetailPresenter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/midi/InProcessMIDIDriver.h"
#include "platform/midi/QNMIDIManager.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/PopoverController.h"
#include "remote/MIDIInputController.h"
#include "remote/MIDILearn.h"
#include "remote/MIDISettingsKeys.h"
#include "remote/MIDISourceSelection.h"
#include "remote/QTXOSCMessage.h"
#include "shell/Console.h"
#include "shell/CuePagesGrid.h"
#include "shell/FolderJoins.h"
#include "shell/InputControlLearnHUIViewController.h"
#include "shell/MIDILearnPanelPresenter.h"
#include "shell/MainWindow.h"
#include "shell/MasterToolbar.h"
#include "shell/MixerActionsViewController.h"
#include "show/QTXOstrellaCue.h"
#include "show/SettingsKeys.h"
#include "show/ShowData.h"
#include "widgets/CueNameButton.h"
#include "widgets/PopoverHost.h"
#include "widgets/QTXFader.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// MIDI learn end to end: learn mode armed from the toolbar's action menu, a mixer fader
// touched, a controller number sent from an in-process MIDI source learned for it, and the
// same controller then moving the fader, whose level leaves as Art-Net on loopback (inside a
// network namespace of the test's own).
namespace {

using namespace ConsoleSteps;

// An in-process MIDI source online from before the console is built until after it is gone.
struct OnlineMIDISource {
    ~OnlineMIDISource()
    {
        driver.removeEndpoint(source);
        QCoreApplication::processEvents();
    }

    const QString kSourceName = QStringLiteral("Console Learn Keys");
    InProcessMIDIDriver& driver = InProcessMIDIDriver::shared();
    InProcessMIDIDriver::Endpoint source = driver.addSource(kSourceName);
};

// The console in its window with the MIDI source chosen, the example dimmer rig open and
// Art-Net running.
class ConsoleMIDILearnTest : public OnlineMIDISource, public ConsoleTest {
protected:
    explicit ConsoleMIDILearnTest(std::vector<ConsoleSetting> launchSettings = {})
        : ConsoleTest({.project = {}, .settings = std::move(launchSettings), .launchedByTheTest = true})
    {
        settings.setBool(MIDISettingsKey::MIDIVoiceInputEnabled, true);
        settings.setInteger(MIDISettingsKey::MListenChannel, 0);
        settings.setString(MIDISourceSelection::sourceKey, kSourceName);
        QCoreApplication::processEvents();
    }

    void TearDown() override { controller.stopOutputTimer(); }

    void launch()
    {
        ConsoleLaunch::launch();
        controller.midi().launch(QNMIDIManager::sharedInstance());
        ASSERT_TRUE(controller.midi().midiConnected());
        openExampleProject(ExampleProject::SmallDimmerRig);
        startArtNet(controller);
        QCoreApplication::processEvents();
    }

    void feed(const char* hex)
    {
        driver.receive(source, {{0, QByteArray::fromHex(hex)}});
        QCoreApplication::processEvents();
    }

    UserDefaults& settings = UserDefaults::standard();
    UdpTestSocket receiver{"0.0.0.0", ArtNet::kUdpPort};

    std::string screensDisagree() { return ConsoleSteps::screensDisagree(controller, console); }
    void tapLearnDone()
    {
        tapItem(console.window().masterToolbar(), console.window().masterToolbar()->learnDoneButton());
    }
    void armLearnModeFromTheMenu()
    {
        tap(console.window().masterToolbar()->actionButton());
        auto* menu = dynamic_cast<MixerActionsViewController*>(
            console.window().popovers().dismissablePopUp()->contentViewController());
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->midiLearnButton(), nullptr);
        tap(menu->midiLearnButton());
    }
};

TEST_F(ConsoleMIDILearnTest, ALearnedControllerMovesTheFaderOnTheWire)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    MixerDetailView* frontLeft = columnNamed(console.window().mixerView(), QStringLiteral("Front Left"));
    ASSERT_NE(frontLeft, nullptr);

    // Arm learn mode from the action menu, then touch the fader.
    ASSERT_NO_FATAL_FAILURE(armLearnModeFromTheMenu());
    ASSERT_TRUE(controller.midi().learn().state().inMIDILearnMode);
    EXPECT_EQ(console.window().masterToolbar()->shownItemSet(), MasterToolbar::ItemSet::MIDILearn);
    QTXFader* fader = frontLeft->slider();
    tap(frontLeft, fader->geometry().center());
    InputControlLearnHUIViewController* panel = console.joins().learnPanels->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(console.window().popovers().isPopoverVisible());
    EXPECT_EQ(panel->userMessageLabel()->text(), "Front Left Value");
    EXPECT_EQ(panel->midiValueLabel()->text(), "- - -");
    EXPECT_TRUE(panel->isBlinking());
    EXPECT_EQ(screensDisagree(), "");

    // The next controller message is learned and shown; the panel closes with OK.
    feed("b00740");
    EXPECT_EQ(panel->midiValueLabel()->text(), "Control Change 7 64");
    EXPECT_EQ(panel->headerImage(), "ok_header.png");
    EXPECT_FALSE(panel->isBlinking());
    tap(panel->okButton());
    EXPECT_FALSE(console.window().popovers().isPopoverVisible());
    tapLearnDone();
    EXPECT_FALSE(controller.midi().learn().state().inMIDILearnMode);
    EXPECT_EQ(screensDisagree(), "");

    // The learned controller now moves the fader; Front Left is patched on channel 1.
    feed("b0077f");
    const TrackPtr track = frontLeft->representedItem();
    EXPECT_EQ(track->power(), 255.0f);
    EXPECT_EQ(waitForChannel(receiver, 1, 255), 255);
    feed("b00700");
    EXPECT_EQ(waitForChannel(receiver, 1, 0), 0);
    EXPECT_EQ(screensDisagree(), "");
}

// Learning a cue's trigger from its detail popover: the MIDI row opens the learn sheet for that
// cue, the next note is learned and saved, the row shows it, and the note then starts the cue.
// The cue pages are shown as the window is built.
class ConsoleMIDILearnCuePagesTest : public ConsoleMIDILearnTest {
protected:
    ConsoleMIDILearnCuePagesTest()
        : ConsoleMIDILearnTest({kCuePagesShown})
    {
    }
};

TEST_F(ConsoleMIDILearnCuePagesTest, ACueDetailLearnsItsTriggerAndTheNoteStartsTheCue)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    const CueList& cues = controller.show().cueScenes;
    ASSERT_GE(cues.size(), 2u);
    const CuePtr cue = cues[1];

    CueSceneDetailView* pad = console.window().cuePagesGrid()->detailViewForItem(cue);
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(pad->isVisible());
    tap(pad->nameButton());
    CueDetailViewController* detail = console.cues().cueDetail->cueDetailViewController();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->midiRow()->titleForState(Button::Normal), "MIDI Learn");
    ASSERT_TRUE(detail->midiRow()->isEnabled()) << "a MIDI source is online";
    tap(detail->midiRow());
    InputControlLearnHUIViewController* panel = console.joins().learnPanels->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isBlinking());
    feed("903c7f");
    EXPECT_EQ(panel->headerImage(), "ok_header.png");
    EXPECT_EQ(panel->midiValueLabel()->text(), "Note On 60 127");
    tap(panel->okButton());
    // The row names the learned note without the velocity it came with.
    EXPECT_EQ(detail->midiRow()->titleForState(Button::Normal), "MIDI - Note On 60 ");
    EXPECT_FALSE(controller.midi().learn().state().inMIDILearnMode);
    closePopover(console.window());
    EXPECT_EQ(screensDisagree(), "");

    // The note now starts the cue, whose level leaves on the wire.
    ASSERT_FALSE(cue->isActive());
    const DmxFrame frame = cue->dmxdata();
    const auto lit = std::find_if(frame.begin(), frame.end(), [](uint8_t value) { return value > 0; });
    ASSERT_NE(lit, frame.end());
    feed("903c7f");
    EXPECT_TRUE(cue->isActive());
    const int channel = int(lit - frame.begin()) + 1;
    EXPECT_EQ(waitForChannel(receiver, channel, *lit), *lit);
    EXPECT_EQ(screensDisagree(), "");
}

// A controller learned from the track detail panel: learn mode armed from the screen's action pop-up,
// the panel's fader touched, the controller learned for the panel's track.
TEST_F(ConsoleMIDILearnTest, ALearnedControllerFromTheDetailPanelMovesTheLevelOnTheWire)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    MixerDetailView* frontLeft = columnNamed(console.window().mixerView(), QStringLiteral("Front Left"));
    ASSERT_NE(frontLeft, nullptr);
    const TrackPtr track = frontLeft->representedItem();

    doubleTap(frontLeft, frontLeft->postItView()->geometry().center());
    OutputItemViewSubController* panel = console.joins().trackDetailControls();
    ASSERT_NE(panel, nullptr);
    const OutputItemViewSubControllerTestAccess access(*panel);
    ASSERT_TRUE(console.patch().trackDetail->isShowing());
    Button* action = console.window().masterToolbar()->trackDetailActionButton();
    ASSERT_TRUE(action->isVisible()) << "shown while MIDI is connected";
    tap(action);
    auto* menu = dynamic_cast<TrackDetailActionsViewController*>(
        console.window().popovers().dismissablePopUp()->contentViewController());
    ASSERT_NE(menu, nullptr);
    tap(menu->mButton());
    ASSERT_TRUE(controller.midi().learn().state().inMIDILearnMode);
    ASSERT_TRUE(access.isInLearnInputControlMode());
    EXPECT_EQ(screensDisagree(), "");

    tap(access.detailView(), access.slider()->geometry().center());
    InputControlLearnHUIViewController* hud = console.joins().learnPanels->panel();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->userMessageLabel()->text(), "Front Left Value");
    feed("b00850");
    EXPECT_EQ(hud->midiValueLabel()->text(), "Control Change 8 80");
    tap(hud->okButton());
    tapLearnDone();
    EXPECT_FALSE(controller.midi().learn().state().inMIDILearnMode);
    EXPECT_EQ(screensDisagree(), "");

    feed("b0087f");
    EXPECT_EQ(track->power(), 255.0f);
    EXPECT_EQ(waitForChannel(receiver, 1, 255), 255);
    feed("b00800");
    EXPECT_EQ(waitForChannel(receiver, 1, 0), 0);
    EXPECT_EQ(screensDisagree(), "");
}

// A learn panel waits for its own OK or Cancel: a tap beside it leaves it up and listening.
// Closed by Cancel, or by a remote command that closes the pop-over, it stops waiting: the
// next controller message is learned for no control.
TEST_F(ConsoleMIDILearnTest, ALearnPanelStaysUpUntilItsOwnButtons)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    MixerDetailView* frontLeft = columnNamed(console.window().mixerView(), QStringLiteral("Front Left"));
    ASSERT_NE(frontLeft, nullptr);
    ASSERT_NO_FATAL_FAILURE(armLearnModeFromTheMenu());
    QTXOSCMessage controlsMode;
    ASSERT_TRUE(controlsMode.parseFrom(OSCTestBytes::message("/command/mode", {0})));
    const struct {
        const char* closing;
        std::function<void(InputControlLearnHUIViewController&)> close;
    } closings[] = {
        {"Cancel", [](InputControlLearnHUIViewController& panel) { tap(panel.cancelButton()); }},
        {"a remote mode change",
            [&](InputControlLearnHUIViewController&) { controller.processOSCMessageWork(controlsMode); }},
    };
    for (const auto& c : closings) {
        SCOPED_TRACE(c.closing);
        tap(frontLeft, frontLeft->slider()->geometry().center());
        InputControlLearnHUIViewController* panel = console.joins().learnPanels->panel();
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(console.window().popovers().dismissablePopUp()->frameInWindow().contains(kOutsideEveryPopover));
        tap(console.window().window(), kOutsideEveryPopover);
        EXPECT_TRUE(console.window().popovers().isPopoverVisible());
        EXPECT_TRUE(panel->isBlinking());

        c.close(*panel);
        EXPECT_FALSE(console.window().popovers().isPopoverVisible());
        feed("b0077f");
        EXPECT_TRUE(controller.midi().mapStore().maps().faders->empty()) << "nothing was learned";
        EXPECT_EQ(screensDisagree(), "");
    }
}

// The learn sheet of a cue detail holds its pop-over up until the sheet's own Save or Cancel:
// a tap beside it leaves both up and listening. Closed by Cancel, or with its pop-over by a
// remote command, the sheet stops waiting: the next note is learned for no cue and learn mode
// is off.
TEST_F(ConsoleMIDILearnCuePagesTest, ALearnSheetKeepsItsPopoverUpUntilItsOwnButtons)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    const CuePtr cue = controller.show().cueScenes.at(1);
    QTXOSCMessage controlsMode;
    ASSERT_TRUE(controlsMode.parseFrom(OSCTestBytes::message("/command/mode", {0})));
    const struct {
        const char* closing;
        std::function<void(InputControlLearnHUIViewController&)> close;
    } closings[] = {
        {"Cancel",
            [&](InputControlLearnHUIViewController& panel) {
                tap(panel.cancelButton());
                closePopover(console.window());
            }},
        {"a remote mode change",
            [&](InputControlLearnHUIViewController&) { controller.processOSCMessageWork(controlsMode); }},
    };
    for (const auto& c : closings) {
        SCOPED_TRACE(c.closing);
        tap(console.window().cuePagesGrid()->detailViewForItem(cue)->nameButton());
        CueDetailViewController* detail = console.cues().cueDetail->cueDetailViewController();
        ASSERT_NE(detail, nullptr);
        tap(detail->midiRow());
        InputControlLearnHUIViewController* panel = console.joins().learnPanels->panel();
        ASSERT_NE(panel, nullptr);
        tap(console.window().window(), kOutsideEveryPopover);
        EXPECT_NE(PopoverController::visiblePopover(), nullptr);
        EXPECT_TRUE(panel->view()->isVisible());
        EXPECT_TRUE(panel->isBlinking());

        c.close(*panel);
        EXPECT_EQ(PopoverController::visiblePopover(), nullptr);
        feed("903c7f");
        EXPECT_TRUE(controller.midi().mapStore().maps().cueButtons->empty()) << "nothing was learned";
        EXPECT_FALSE(controller.midi().learn().state().inMIDILearnMode);
        EXPECT_EQ(screensDisagree(), "");
    }
}
} // namespace
