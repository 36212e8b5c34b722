/*
 * Checks how learn requests become assignments: which panel opens, what it shows and which bytes
 * end up in the map under which key. A posted request makes the recording host hand out a new fake
 * panel, and the tests press its buttons by calling the callbacks stored in it. Raw MIDI goes
 * straight into the controller, and results are read from its live maps and learn state. Track and
 * cue tests enter learn mode before posting; the stack and command sheets open without that. A
 * pop-over flag decides whether the next fader request opens a panel or closes the current one.
 */
#include "remote/MIDILearnPopups.h"

#include "MIDIBytes.h"
#include "PostRecorder.h"
#include "ShowFixtures.h"
#include "platform/foundation/NotificationCenter.h"
#include "remote/MIDIInputController.h"
#include "remote/MIDILearnAssignments.h"
#include "remote/MIDILearnRequest.h"
#include "remote/MIDIMapFile.h"
#include "remote/MIDIMapStore.h"
#include "remote/MIDISettingsKeys.h"
#include "remote/RemoteNotifications.h"
#include "screens/MIDILearnPanelHost.h"
#include "screens/MIDILearnPanelScreen.h"
#include "show/InputControlMap.h"
#include "show/NotificationNames.h"

#include <QObject>

using namespace ShowFixtures;
using ::testing::NiceMock;

// The learn panels driven as the screens drive them: a notification opens one, MIDI arrives,
// its buttons step, clear and close it.
namespace {

// Keeps only the latest value of each thing a panel is told to show, so an assertion sees the
// final state and not the calls that led to it.
class RecordedPanel : public MIDILearnPanelScreen {
public:
    // The header and the stopped blinking are set here by the fake itself, so a test that finds
    // "ok_header.png" has proof that this method was called.
    void showLearnedMessage(const QString& text) override
    {
        value = text;
        header = "ok_header.png";
        blinking = false;
    }
    void stopBlinking() override { blinking = false; }
    void setUserMessage(const QString& text) override { message = text; }
    void setValueText(const QString& text) override { value = text; }
    void setParameterIcon(const QString& image) override { icon = image; }
    void setHeaderImage(const QString& image) override { header = image; }
    void startBlinking() override { blinking = true; }
    void setOKTitle(const QString& title) override { okTitle = title; }
    // A later call replaces all three callbacks, so a test always presses the buttons as they were
    // last set up.
    void setActions(
        std::function<void()> okAction, std::function<void()> clearAction, std::function<void()> cancelAction) override
    {
        ok = std::move(okAction);
        clear = std::move(clearAction);
        cancel = std::move(cancelAction);
    }

    // The title starts as "OK", so a panel that never sets one still reads as a single-step panel.
    QString message, value, icon, header, okTitle = "OK";
    bool blinking = false;
    std::function<void()> ok, clear, cancel;
};

// Hands out panels and remembers how each was asked for; pop-over and sheet requests are recorded
// in separate fields.
class RecordedHost : public MIDILearnPanelHost {
public:
    bool isLearnPopoverVisible() const override { return popoverVisible; }
    // Raises the visible flag as a real pop-over would. It stays up until the main window's
    // dismissPopover is called or a test lowers it by hand.
    MIDILearnPanelScreen* presentLearnPopover(QObject*, Anchor anchorKind, int arrowDirections) override
    {
        anchor = anchorKind;
        arrows = arrowDirections;
        popoverVisible = true;
        return next();
    }
    // Leaves popoverVisible alone, because a sheet must not make the next request believe that a
    // pop-over is open.
    MIDILearnPanelScreen* presentLearnSheet(QObject*, int height) override
    {
        sheetHeight = height;
        return next();
    }
    void dismissLearnSheet(int buttonIndex) override { sheetDismissals.push_back(buttonIndex); }

    // The host owns every panel it has made and keeps the old ones. Since the vector holds
    // pointers, growing it does not move a panel, so references to earlier panels stay valid.
    MIDILearnPanelScreen* next()
    {
        panels.push_back(std::make_unique<RecordedPanel>());
        return panels.back().get();
    }
    // Returns the newest panel. At least one must have been presented, since back() on an empty
    // vector is undefined.
    RecordedPanel& panel() { return *panels.back(); }

    std::vector<std::unique_ptr<RecordedPanel>> panels;
    bool popoverVisible = false;
    Anchor anchor = Anchor::Control;
    int arrows = 0;
    int sheetHeight = 0;
    std::vector<int> sheetDismissals;
};

class MIDILearnPopupsTest : public ControllerTest {
protected:
    MIDILearnPopupsTest()
    {
        UserDefaults::standard().setBool(MIDISettingsKey::MIDIVoiceInputEnabled, true);
        UserDefaults::standard().setInteger(MIDISettingsKey::MListenChannel, 0);
        screens.mainWindow = &mainWindow;
        screens.midiLearnHost = host;
        controller->registerScreens(screens);
        // Panels are presented by the host but dismissed through the main window. Without this
        // link the flag would stay up after a panel closes, and the next request would close
        // instead of open.
        ON_CALL(mainWindow, dismissPopover()).WillByDefault([this] { host.popoverVisible = false; });
    }

    const MIDIMaps& maps() { return controller->midi().mapStore().maps(); }
    const MIDILearn::State& learnState() { return controller->midi().learn().state(); }
    // Takes the request by value so that it can fill in the control, which leaves the tests to
    // name just the fields they care about.
    void post(Topic<MIDILearnRequest> topic, MIDILearnRequest request)
    {
        request.control = &control;
        NotificationCenter::defaultCenter().post(topic, request);
    }
    void receive(const QByteArray& message) { controller->midiReceived(message); }
    RecordedPanel& panel() { return host.panel(); }

    NiceMock<MockMainWindow> mainWindow;
    RecordedHost host;
    QObject control;
    Screens screens;
};

TEST_F(MIDILearnPopupsTest, AFaderPanelLearnsTheNextMessageAndShowsIt)
{
    const TrackPtr level = dimmer(0);
    level->setName(QStringLiteral("Front"));
    const TrackPtr xy = xyTrack(0, 0);
    xy->setName(QStringLiteral("Spot"));
    // The position in this list gives the map key: the dimmer is stored under "0" and the XY track
    // under "1".
    setTracks({level, xy});
    controller->enterMIDILearnMode();

    post(NotificationName::InputControlLearnPopupShouldOpen, {.item = level});
    EXPECT_EQ(panel().message, "Front Value");
    EXPECT_EQ(panel().icon, "chbox_mini_purp.png");
    // The dashes stand for "nothing received yet" while the panel waits.
    EXPECT_EQ(panel().value, "- - -");
    EXPECT_TRUE(panel().blinking);
    EXPECT_EQ(host.arrows, MIDILearnPanelHost::ArrowLeft | MIDILearnPanelHost::ArrowRight);
    receive(bytes({0xB0, 0x07, 0x40}));
    // Stored messages are four bytes long, so a three-byte message gets one zero at the end. The
    // value byte 0x40 is kept as received.
    EXPECT_EQ((*maps().faders)["0"]["Value"], bytes({0xB0, 0x07, 0x40, 0x00}));
    EXPECT_EQ(panel().header, "ok_header.png");
    EXPECT_FALSE(panel().blinking);
    // The learned control already drives the fader; nothing more is stored.
    receive(bytes({0xB0, 0x07, 0x7F}));
    // 0x7F is the highest MIDI data value, so the fader reaches its full 255. The match ignores
    // the value byte, which was 0x40 when learned.
    EXPECT_EQ(level->power(), 255.0f);
    panel().ok();
    EXPECT_FALSE(learnState().inputControlHUIViewController);

    // A second request while the pop-over shows only closes it; the next one opens the Y fader.
    host.popoverVisible = true;
    post(NotificationName::InputControlLearnPopupShouldOpen, {.item = xy, .faderType = 2});
    EXPECT_FALSE(host.popoverVisible);
    EXPECT_FALSE(learnState().inputControlHUIViewController);
    post(NotificationName::InputControlLearnPopupShouldOpen, {.item = xy, .faderType = 2});
    EXPECT_EQ(panel().message, "Spot (Y Value)");
    EXPECT_EQ(panel().icon, "chbox_mini_pink2.png");
    receive(bytes({0xB0, 0x08, 0x10}));
    // faderType 2 picks the "YValue" entry, where the plain request above used "Value".
    EXPECT_EQ((*maps().faders)["1"]["YValue"], bytes({0xB0, 0x08, 0x10, 0x00}));
}

TEST_F(MIDILearnPopupsTest, ColourPanelsStepThroughTheirChannelsByColourMode)
{
    const TrackPtr rgb = colorTrack(0);
    const TrackPtr cmy = colorTrack(0);
    // The colour mode changes the labels from red, green and blue to cyan, magenta and yellow; the
    // stored keys keep the same form.
    cmy->setColorModeType(1);
    setTracks({rgb, cmy});
    controller->enterMIDILearnMode();
    struct Case {
        TrackPtr track;
        Topic<MIDILearnRequest> notification;
        QString index;
        // First character of the key, '1' for the start colour and '0' for the end colour. The key
        // for step 1 of the second case is therefore "0Color2".
        char start;
        QStringList texts;
    };
    const Case cases[] = {
        {rgb, NotificationName::InputControlStartColorLearnPopupShouldOpenInDetailView, "0", '1',
            {"Red Channel", "Green Channel", "Blue Channel"}},
        {cmy, NotificationName::InputControlEndColorLearnPopupShouldOpenInDetailView, "1", '0',
            {"Cyan Channel", "Magenta Channel", "Yellow Channel"}},
    };
    // The second case sends the same three controllers that the first has already assigned to the
    // RGB track. They must still be learned, so an armed panel takes a message even if it is in
    // use elsewhere.
    for (const Case& c : cases) {
        post(c.notification, {.item = c.track});
        for (int step = 0; step < 3; ++step) {
            EXPECT_EQ(panel().message, c.texts[step]);
            EXPECT_EQ(panel().okTitle, step < 2 ? "Next" : "OK");
            EXPECT_TRUE(panel().blinking);
            // Each step uses its own controller number, 20, 21 and 22, so a value stored under the
            // wrong step would show up in the comparison.
            receive(bytes({0xB0, 20 + step, 0x01}));
            EXPECT_EQ((*maps().faders)[c.index][QStringLiteral("%1Color%2").arg(c.start).arg(step + 1)],
                bytes({0xB0, 20 + step, 0x01, 0x00}));
            // The first two presses move to the next channel; the third closes the pop-over, which
            // is checked after the loop.
            panel().ok();
        }
        EXPECT_FALSE(learnState().inputControlHUIViewController);
        EXPECT_FALSE(host.popoverVisible);
    }
}

TEST_F(MIDILearnPopupsTest, TheXYPairLearnsXThenYAndClearWaitsAgain)
{
    const TrackPtr xy = xyTrack(0, 0);
    setTracks({xy});
    controller->enterMIDILearnMode();
    post(NotificationName::InputControlXYComboLearnPopupShouldOpenInDetailView, {.item = xy});
    EXPECT_EQ(panel().message, "X Value");
    EXPECT_EQ(panel().okTitle, "Next");
    receive(bytes({0xB0, 0x01, 0x05}));
    panel().ok();
    EXPECT_EQ(panel().message, "Y Value");
    EXPECT_EQ(panel().okTitle, "OK");
    // The X step left a learned value and the OK header behind, so moving on to Y has to put the
    // waiting look back.
    EXPECT_EQ(panel().value, "- - -");
    EXPECT_EQ(panel().header, "rec_header.png");
    receive(bytes({0xB0, 0x02, 0x05}));
    EXPECT_EQ((*maps().faders)["0"]["XValue"], bytes({0xB0, 0x01, 0x05, 0x00}));
    EXPECT_EQ((*maps().faders)["0"]["YValue"], bytes({0xB0, 0x02, 0x05, 0x00}));

    // Created only now, so that saves made while learning X and Y are not counted.
    PostRecorder saves{MIDILearnAssignments::kUpdateSelectedMapNotification};
    // Clear removes the entry of the current step only, saves the map once and arms the panel
    // again.
    panel().clear();
    EXPECT_FALSE((*maps().faders)["0"].contains("YValue"));
    EXPECT_EQ(saves.posts.size(), 1u);
    EXPECT_TRUE(panel().blinking);
    EXPECT_TRUE(learnState().inMIDILearnControlsMode);
    panel().cancel();
    EXPECT_FALSE(learnState().inMIDILearnControlsMode);
    // Cancel ends learning but takes nothing back: the X entry from the first step is still there.
    EXPECT_TRUE((*maps().faders)["0"].contains("XValue"));
}

TEST_F(MIDILearnPopupsTest, CuePadsAndBlackoutButtonsOpenTheirOwnPanels)
{
    const TrackPtr track = dimmer(0);
    setTracks({track});
    const CuePtr recorded = addRecordedCue("Intro");
    controller->enterMIDILearnMode();
    // The same topic opens fader and cue panels; isCuePad makes the controller treat the item as a
    // cue.
    post(NotificationName::InputControlLearnPopupShouldOpen, {.item = recorded, .isCuePad = true});
    EXPECT_EQ(panel().message, "Intro Trigger");
    EXPECT_EQ(panel().icon, "chbox_mini_orange.png");
    EXPECT_EQ(host.anchor, MIDILearnPanelHost::Anchor::CuePad);
    receive(bytes({0xC0, 0x04}));
    // A program change has two bytes, so two zeros fill it up to four. Cue entries hold the
    // message directly, without the inner key that fader entries have.
    EXPECT_EQ((*maps().cueButtons)["0"], bytes({0xC0, 0x04, 0x00, 0x00}));
    // Closes the pop-over first; left open, it could make the next request close it and open
    // nothing.
    panel().ok();

    post(NotificationName::InputControlExtrasLearnPopupShouldOpenInDetailView,
        {.item = track, .button = MIDILearnRequest::Button::Solo});
    EXPECT_EQ(panel().message, "Solo Track");
    EXPECT_EQ(host.arrows, MIDILearnPanelHost::ArrowDown);
    receive(bytes({0x90, 0x30, 0x7F}));
    EXPECT_EQ((*maps().faders)["0"]["Solo"], bytes({0x90, 0x30, 0x7F, 0x00}));
}

TEST_F(MIDILearnPopupsTest, StackAndCommandSheetsLearnOnceAndCloseTheirSheet)
{
    show().playbackStacks.push_back(std::make_shared<QTXOstrellaCueStack>());
    // Learn mode is not entered beforehand, because this notification switches it on itself, as
    // the check below shows.
    post(NotificationName::StackPlaybackMIDILearnDidEnable, {.selectedStackIndex = 0, .selectedCommandIndex = 1});
    EXPECT_EQ(host.sheetHeight, 253);
    EXPECT_EQ(panel().message, "Playback Fader");
    EXPECT_TRUE(learnState().inMIDILearnMode);
    receive(bytes({0xB0, 0x10, 0x30}));
    EXPECT_EQ((*maps().playFaders)["0"]["PlayFader"], bytes({0xB0, 0x10, 0x30, 0x00}));
    // Started after the message was learned, so the single post counted is the one made by OK.
    PostRecorder stackReloads{MIDILearnPopups::kReloadStackTableNotification};
    panel().ok();
    EXPECT_EQ(host.sheetDismissals, std::vector<int>{2});
    EXPECT_FALSE(learnState().inMIDILearnMode);
    EXPECT_EQ(stackReloads.posts.size(), 1u);

    // A stack that is not there leaves an empty panel with learning off.
    post(NotificationName::StackPlaybackMIDILearnDidEnable, {.selectedStackIndex = 3});
    // Only stack 0 exists, so index 3 finds nothing and neither learn mode may be on.
    EXPECT_FALSE(learnState().inMIDILearnMode || learnState().inMIDILearnGlobalsMode);
    EXPECT_FALSE(panel().blinking);
    // Calling an empty std::function throws, so this also shows that the empty panel was given a
    // working cancel button.
    panel().cancel();

    auto command = std::make_shared<InputControlMap>();
    command->setCommandName(QStringLiteral("Next Cue"));
    // The command type becomes the key in the globals map, hence "12" below.
    command->setCommandType(12);
    post(NotificationName::GlobalMIDILearnDidEnable, {.item = command});
    EXPECT_EQ(host.sheetHeight, 264);
    EXPECT_EQ(panel().message, "Next Cue");
    receive(bytes({0x90, 0x3C, 0x40}));
    EXPECT_EQ((*maps().globals)["12"], bytes({0x90, 0x3C, 0x40, 0x00}));
    // Later messages act rather than being learned again.
    receive(bytes({0x90, 0x3D, 0x40}));
    EXPECT_FALSE(maps().globals->contains("13"));
    PostRecorder globalReloads{MIDIMapStore::reloadGlobalMapTableNotification};
    panel().ok();
    ASSERT_EQ(globalReloads.posts.size(), 1u);
    EXPECT_EQ(host.sheetDismissals.back(), 2);
}

TEST_F(MIDILearnPopupsTest, OnlyTheNewestPanelIsArmedAndItsLearningIsSavedToTheSelectedMap)
{
    const TrackPtr first = dimmer(0);
    const TrackPtr second = dimmer(0);
    setTracks({first, second});
    UserDefaults::standard().setString(MIDIMapStore::selectedMapKey, MIDIMapStore::defaultMapName);
    // The map file must exist before anything is learned, because the end of the test reads the
    // learned entry back from it.
    controller->midi().mapStore().createSaveDefaultMIDIMap();
    controller->enterMIDILearnMode();
    post(NotificationName::InputControlLearnPopupShouldOpen, {.item = first});
    // Holds on to the first panel, since panel() will return the second one after the next
    // request.
    RecordedPanel& stale = panel();
    // Lowered by hand without a dismissal. Otherwise the second request would only close the first
    // panel, and two panels would never compete.
    host.popoverVisible = false;
    post(NotificationName::InputControlLearnPopupShouldOpen, {.item = second});
    receive(bytes({0xB0, 0x09, 0x01}));
    // The message must go to the second track alone; an entry under "0" would mean that the first
    // panel was still listening.
    EXPECT_FALSE(maps().faders->contains("0"));
    EXPECT_EQ((*maps().faders)["1"]["Value"], bytes({0xB0, 0x09, 0x01, 0x00}));
    // The first panel's buttons no longer reach anything.
    stale.ok();
    EXPECT_TRUE(learnState().inputControlHUIViewController);

    // Reads the file instead of the live maps, which proves that learning was written to disk
    // without a separate save call.
    const auto saved = MIDIMapFile::read(MIDIMapStore::defaultMapPath());
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved->maps.faders)["1"]["Value"], bytes({0xB0, 0x09, 0x01, 0x00}));
}

} // namespace
