/*
 * Feeds MIDI messages to the controller and checks the faders, cue buttons, commands and stack
 * selection they reach. Most tests hand over the bytes directly; one sends them through an
 * in-process driver, and another uses a driver to lose its source. Stored settings decide which
 * messages pass, and the maps decide what a voice message controls. While a learn panel waits, a
 * message is learned for the panel's control instead of acting, and the panel is then released.
 */
#include "DoNothingTestScreens.h"
#include "MIDIBytes.h"
#include "PostRecorder.h"
#include "ShowFixtures.h"
#include "core/OutputController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/midi/InProcessMIDIDriver.h"
#include "platform/midi/QNMIDIManager.h"
#include "remote/MIDIInputController.h"
#include "remote/MIDILearnAssignments.h"
#include "remote/MIDISettingsKeys.h"
#include "remote/MIDISourceSelection.h"
#include "screens/MIDIStatusScreen.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

#include <QCoreApplication>

using namespace ShowFixtures;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

// Empty texts are kept as well, so a test can tell a label that was cleared from one that was not
// touched.
class RecordedStatus : public MIDIStatusScreen {
public:
    void setInputText(const QString& text) override { texts << text; }

    QStringList texts;
};

class RecordedLearnPanel : public NoMIDILearnPanelScreen {
public:
    void showLearnedMessage(const QString& text) override { learned << text; }
    void stopBlinking() override { ++stops; }

    QStringList learned;
    int stops = 0;
};

// Note on, channel 1, note 60 (0x3C), velocity 100 (0x64). The low half of the status byte is the
// channel counted from 0.
const QByteArray kNoteOn60 = bytes({0x90, 0x3C, 0x64});

class MIDIInputTest : public ControllerTest {
protected:
    MIDIInputTest()
    {
        UserDefaults& settings = UserDefaults::standard();
        settings.setBool(MIDISettingsKey::MIDIVoiceInputEnabled, true);
        // A listen channel of 0 accepts every channel; 1 to 16 name a single one.
        settings.setInteger(MIDISettingsKey::MListenChannel, 0);
        screens.mainWindow = &mainWindow;
        screens.midiStatus = status;
        controller->registerScreens(screens);
    }

    // The reference is const, but the maps in it are held by pointer, so tests can still fill and
    // clear them.
    const MIDIMaps& maps() { return controller->midi().mapStore().maps(); }
    OutputState& output() { return controller->engine().state(); }
    void receive(const QByteArray& message) { controller->midiReceived(message); }
    void setChannelDependent(bool dependent)
    {
        // The setting is stored before the post, so an observer that reads it finds the new value.
        UserDefaults::standard().setBool(MIDISettingsKey::MIDIMapChannelDependent, dependent);
        NotificationCenter::defaultCenter().post(NotificationName::MIDIMapChannelDependentChange);
    }
    // Puts the controller in the state of a panel that waits for a message. Only the flag of the
    // chosen kind is set, controls or globals; the other is left as it is. The caller gets the
    // same panel that the learn state holds, so it can choose the control, such as isY, before the
    // message arrives.
    std::shared_ptr<MIDILearnPanel> openPanel(MIDILearnPanel::Item item, bool controlsLearn)
    {
        auto panel = std::make_shared<MIDILearnPanel>();
        panel->representedItem = std::move(item);
        panel->view = &panelView;
        MIDILearn::State& learn = controller->midi().learn().state();
        learn.inMIDILearnMode = true;
        (controlsLearn ? learn.inMIDILearnControlsMode : learn.inMIDILearnGlobalsMode) = true;
        learn.inputControlHUIViewController = panel;
        return panel;
    }
    // Stacks with the given numbers of items, each item with a cue of its own.
    void setStacks(std::initializer_list<int> itemCounts)
    {
        // Stacks are appended, and their position is the index that messages select: {1, 5} gives
        // index 0 with one item and index 1 with five.
        for (const int count : itemCounts) {
            auto stack = std::make_shared<QTXOstrellaCueStack>();
            for (int item = 0; item < count; ++item)
                stack->cues()->push_back(
                    std::make_shared<QTXOstrellaCueStackItem>(cue(QStringLiteral("Cue %1").arg(item + 1))));
            show().playbackStacks.push_back(stack);
        }
    }

    NiceMock<MockMainWindow> mainWindow;
    RecordedStatus status;
    RecordedLearnPanel panelView;
    // Kept as a member so that a test can add further screens and register the whole set again.
    Screens screens;
};

TEST_F(MIDIInputTest, BytesFromAnInProcessSourceMoveFadersCueButtonsAndCommands)
{
    InProcessMIDIDriver& driver = InProcessMIDIDriver::shared();
    const auto source = driver.addSource("Wire Test Keys");
    // The source is picked by its stored name, which therefore has to be set before the launch.
    UserDefaults::standard().setString(MIDISourceSelection::sourceKey, "Wire Test Keys");
    QCoreApplication::processEvents();
    controller->midi().launch(QNMIDIManager::sharedInstance());
    EXPECT_TRUE(controller->midi().midiConnected());

    const TrackPtr track = dimmer(0);
    setTracks({track});
    const CuePtr recorded = addRecordedCue("Cue 1");
    // Control change 7 moves the track and note 60 is the cue's button. Control change 60 and note
    // 60 share the number 0x3C but not the status, so the master level and the cue must stay
    // apart. Note 10 is given to the blackout command.
    MIDILearnAssignments::assignToTrackControl(maps(), bytes({0xB0, 0x07, 0x00}), 0, MIDIControlKey::kValue);
    MIDILearnAssignments::assignToMixerCue(maps(), kNoteOn60, 0, false);
    MIDILearnAssignments::assignToAppCommand(maps(), bytes({0xB0, 0x3C, 0x00}), "60", false);
    MIDILearnAssignments::assignToAppCommand(maps(), bytes({0x90, 0x0A, 0x00}), "10", false);
    // Starting at half makes the later 1.0 a visible change.
    controller->output().setMasterDMXOutputLevel(0.5f);

    // The driver's bytes reach the controller through the event loop, so events are processed
    // before anything is checked.
    const auto feed = [&](const QByteArray& message) {
        driver.receive(source, {{0, message}});
        QCoreApplication::processEvents();
    };
    feed(kNoteOn60);
    EXPECT_TRUE(recorded->isActive());
    EXPECT_EQ(selection().selectedCue, recorded);
    feed(bytes({0xB0, 0x07, 0x7F}));
    // The controller value runs to 127 and the track level to 255, so full travel of one is full
    // travel of the other.
    EXPECT_EQ(track->power(), 255.0f);
    EXPECT_CALL(mainWindow, setMasterLevelTitle(QString("100%")));
    feed(bytes({0xB0, 0x3C, 0x7F}));
    EXPECT_EQ(output().mMasterDMXOutputLevel, 1.0f);
    EXPECT_EQ(status.texts.last(), "Control Change 60 127");
    // Master Blackout, a button-like command: its note-off does nothing.
    feed(bytes({0x80, 0x0A, 0x40}));
    EXPECT_TRUE(output().outputEnabled);
    feed(bytes({0x90, 0x0A, 0x64}));
    EXPECT_FALSE(output().outputEnabled);

    // The driver and the manager are shared by the whole process, so the source and the stored
    // name are removed to keep them out of later tests.
    driver.removeEndpoint(source);
    QCoreApplication::processEvents();
    UserDefaults::standard().removeObjectForKey(MIDISourceSelection::sourceKey);
}

TEST_F(MIDIInputTest, ShowControlGoSelectsAStackAndItsCueForThisDeviceOnly)
{
    UserDefaults& settings = UserDefaults::standard();
    settings.setInteger(MIDISettingsKey::MSCDeviceID, 1);
    settings.setBool(SettingsKey::OutputOnStackCueChange, false);
    setStacks({1, 5});
    struct Case {
        int device;
        bool enabled;
        int mode;
        int stack, cue;
        bool labelled;
    };
    // The message is GO for cue 5 of list 2, both sent as ASCII digits with a zero byte between
    // them: indexes 4 and 1. Device 1 is this one and 0x7F addresses all devices. Device 2 is not
    // answered, switched-off input still labels the message but selects nothing, and outside
    // stacks mode neither happens.
    for (const Case& c : {Case{0x01, true, 1, 1, 4, true}, Case{0x7F, true, 1, 1, 4, true},
             Case{0x02, true, 1, 0, 0, false}, Case{0x01, false, 1, 0, 0, true}, Case{0x01, true, 0, 0, 0, false}}) {
        settings.setBool(MIDISettingsKey::MIDIMSCInputEnabled, c.enabled);
        output().appDataOutputMode = c.mode;
        // Both indexes go back to 0, so a case that must not select anything can be told from one
        // that does.
        output().selectedStackIndex = 0;
        output().selectedCueIndex = 0;
        status.texts.clear();
        receive(bytes({0xF0, 0x7F, c.device, 0x02, 0x01, 0x01, 0x35, 0x00, 0x32, 0xF7}));
        EXPECT_EQ(output().selectedStackIndex, c.stack) << c.device << c.enabled << c.mode;
        EXPECT_EQ(output().selectedCueIndex, c.cue) << c.device << c.enabled << c.mode;
        // The label is written once in every case; where the message is not for this device or
        // mode, the text is empty.
        ASSERT_EQ(status.texts.size(), 1);
        EXPECT_EQ(!status.texts[0].isEmpty(), c.labelled) << c.device << c.enabled << c.mode;
    }

    // FIRE performs the console command its macro number names: 10, Master Blackout.
    settings.setBool(MIDISettingsKey::MIDIMSCInputEnabled, true);
    receive(bytes({0xF0, 0x7F, 0x01, 0x02, 0x01, 0x07, 0x0A, 0x00, 0xF7}));
    EXPECT_FALSE(output().outputEnabled);

    // A command format of 0 leaves even the label alone; STOP shows its text.
    status.texts.clear();
    receive(bytes({0xF0, 0x7F, 0x01, 0x02, 0x00, 0x02, 0xF7}));
    EXPECT_TRUE(status.texts.isEmpty());
    // With the input switched off the text still appears, as the label does not depend on that
    // setting. Stacks mode is needed for it, since the last case above left the mode at 0.
    settings.setBool(MIDISettingsKey::MIDIMSCInputEnabled, false);
    output().appDataOutputMode = 1;
    receive(bytes({0xF0, 0x7F, 0x01, 0x02, 0x01, 0x02, 0xF7}));
    EXPECT_EQ(status.texts, QStringList({"MSC: 1 1 STOP"}));
}

// System Exclusive messages of other kinds share the show controller's cable: time code and
// control surfaces. Read as Show Control, a time code frame at one hour went to the first cue,
// one at eight hours blacked the stage out, and a surface's connection message started playback.
TEST_F(MIDIInputTest, SystemExclusiveOtherThanShowControlDoesNothing)
{
    UserDefaults::standard().setBool(MIDISettingsKey::MIDIMSCInputEnabled, true);
    setStacks({3, 3});
    output().appDataOutputMode = 1;
    // The selection starts away from the first stack and item, so a message mistaken for a GO
    // would move it.
    output().selectedStackIndex = 1;
    output().selectedCueIndex = 2;
    const PostRecorder starts(NotificationName::StartCueStackPlayback);
    // In the time code frames the hour stands where Show Control has its command byte, so hour 1
    // looks like GO. Only the fourth byte, 0x01 instead of 0x02, tells them apart, which is why it
    // has to be checked before the command is read.
    for (const QByteArray& message : {
             // Full time code frames, 24 frames a second, at 01:00:00:00 and 08:00:00:00.
             bytes({0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0xF7}),
             bytes({0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x08, 0x00, 0x00, 0x00, 0xF7}),
             // A control surface confirming its connection to device 0.
             bytes({0xF0, 0x00, 0x00, 0x66, 0x14, 0x03, 0x31, 0x32, 0xF7}),
             // Show Control's layout behind an undefined system status.
             bytes({0xF4, 0x7F, 0x7F, 0x02, 0x01, 0x03, 0xF7}),
         }) {
        status.texts.clear();
        receive(message);
        EXPECT_EQ(output().selectedStackIndex, 1) << message.toHex().data();
        EXPECT_EQ(output().selectedCueIndex, 2) << message.toHex().data();
        EXPECT_FALSE(output().inTransitionMode) << message.toHex().data();
        EXPECT_TRUE(output().outputEnabled) << message.toHex().data();
        EXPECT_TRUE(status.texts.isEmpty()) << message.toHex().data();
    }
    EXPECT_TRUE(starts.posts.empty());
}

TEST_F(MIDIInputTest, TimedGoFadesOverItsOwnLength)
{
    UserDefaults::standard().setBool(MIDISettingsKey::MIDIMSCInputEnabled, true);
    setStacks({2});
    output().appDataOutputMode = 1;
    // Cue 2 of stack 1, 2 s and 15 frames.
    receive(bytes({0xF0, 0x7F, 0x7F, 0x02, 0x01, 0x04, 0x00, 0x00, 0x02, 0x0F, 0x00, 0x32, 0x00, 0x31, 0xF7}));
    EXPECT_EQ(output().selectedCueIndex, 1);
    EXPECT_TRUE(output().useMSCTimedGoLength);
    // The 15 frames count as half a second, at 30 to the second: 2 + 15 / 30 = 2.5.
    EXPECT_EQ(output().mscTimedGoLength, 2.5f);
}

// The item selected in the stack before would be past the end of the one gone to: the stack
// then stood on no item, Next did nothing and a looped play ran past the end of the stack.
TEST_F(MIDIInputTest, AGoToACueMissingFromAnotherStackSelectsItsFirstItem)
{
    UserDefaults::standard().setBool(MIDISettingsKey::MIDIMSCInputEnabled, true);
    setStacks({6, 4});
    output().appDataOutputMode = 1;
    // GO cue 6 of list 1, then GO cue 9 of list 2.
    receive(bytes({0xF0, 0x7F, 0x7F, 0x02, 0x01, 0x01, 0x36, 0x00, 0x31, 0xF7}));
    ASSERT_EQ(output().selectedCueIndex, 5);
    // List 2 has four items, so neither cue 9 nor the old index 5 exists in it. The stack changes
    // all the same, and the index returns to 0.
    receive(bytes({0xF0, 0x7F, 0x7F, 0x02, 0x01, 0x01, 0x39, 0x00, 0x32, 0xF7}));
    EXPECT_EQ(output().selectedStackIndex, 1);
    EXPECT_EQ(output().selectedCueIndex, 0);
}

TEST_F(MIDIInputTest, VoiceMessagesPassOnlyWhenEnabledOnTheListenChannelAndNoModalScreen)
{
    struct Case {
        bool enabled;
        int listenChannel;
        int status;
        bool modal;
        bool passes;
    };
    // The listen channel counts from 1 and the status byte from 0, so channel 10 matches 0x99 and
    // not 0x90. The last case starts with 0x3C, whose top bit is clear: that is a data byte, not a
    // status, and it must not pass even with every channel accepted.
    for (const Case& c :
        {Case{true, 10, 0x99, false, true}, Case{true, 10, 0x90, false, false}, Case{true, 0, 0x9F, false, true},
            Case{false, 0, 0x90, false, false}, Case{true, 0, 0x90, true, false}, Case{true, 0, 0x3C, false, false}}) {
        UserDefaults::standard().setBool(MIDISettingsKey::MIDIVoiceInputEnabled, c.enabled);
        UserDefaults::standard().setInteger(MIDISettingsKey::MListenChannel, c.listenChannel);
        ON_CALL(mainWindow, isPresentingModal()).WillByDefault(Return(c.modal));
        status.texts.clear();
        receive(bytes({c.status, 0x3C, 0x64}));
        EXPECT_EQ(status.texts.size(), c.passes ? 1 : 0) << c.enabled << c.listenChannel << c.status << c.modal;
    }
}

TEST_F(MIDIInputTest, CueButtonsAnswerTriggersOfTheLearnedNoteOnAnyChannelUnlessChannelDependent)
{
    setTracks({dimmer(0)});
    const CuePtr recorded = addRecordedCue("Cue 1");
    MIDILearnAssignments::assignToMixerCue(maps(), kNoteOn60, 0, false);
    struct Case {
        QByteArray message;
        bool channelDependent;
        bool toggles;
    };
    // The cue was learned from channel 1. The same note on channel 2 works until the map depends
    // on channels. The other cases never trigger: a note off, a note on with velocity 0, which
    // MIDI treats as a release, a control change with the same number, and another note.
    for (const Case& c : {Case{bytes({0x91, 0x3C, 0x64}), false, true}, Case{bytes({0x91, 0x3C, 0x64}), true, false},
             Case{bytes({0x81, 0x3C, 0x40}), false, false}, Case{bytes({0x91, 0x3C, 0x00}), false, false},
             Case{bytes({0xB1, 0x3C, 0x7F}), false, false}, Case{bytes({0x90, 0x3D, 0x64}), false, false}}) {
        setChannelDependent(c.channelDependent);
        // The button toggles, so each case has to start from an inactive cue.
        recorded->setIsActive(false);
        receive(c.message);
        EXPECT_EQ(recorded->isActive(), c.toggles) << c.message.toHex().toStdString() << c.channelDependent;
    }
}

TEST_F(MIDIInputTest, LearningANoteForASecondCommandMovesItThere)
{
    struct Case {
        int secondChannelStatus;
        bool channelDependent;
        QStringList commands;
    };
    // The note is learned for command 43 and then for 44. The same note leaves 43, also when it
    // comes on channel 2, as long as channels are ignored. Once they matter, channel 2 makes it a
    // different message and both commands keep theirs.
    for (const Case& c : {Case{0x90, false, {"44"}}, Case{0x91, false, {"44"}}, Case{0x91, true, {"43", "44"}}}) {
        setChannelDependent(c.channelDependent);
        maps().globals->clear();
        panelView.learned.clear();
        for (const auto& [code, message] :
            {std::pair{43, kNoteOn60}, std::pair{44, bytes({c.secondChannelStatus, 0x3C, 0x64})}}) {
            auto entry = std::make_shared<InputControlMap>();
            entry->setCommandType(code);
            // Each message ends the learning it answers, so the second command needs a panel of
            // its own.
            openPanel(entry, false);
            receive(message);
            EXPECT_FALSE(controller->midi().learn().state().inMIDILearnGlobalsMode);
        }
        QStringList learned;
        for (const auto& [key, record] : *maps().globals)
            learned << key;
        EXPECT_EQ(learned, c.commands) << c.secondChannelStatus << c.channelDependent;
        // The channel is named only while the map depends on it. The panel's text ends with the
        // velocity, 100, which the description checked below leaves out.
        EXPECT_EQ(panelView.learned.first(), c.channelDependent ? "Ch 1 Note On 60 100" : "Note On 60 100");
    }
    // The last case left the map dependent on channels and learned from 0x91, hence channel 2.
    EXPECT_EQ(controller->midiLearnMessageDescription(), "Ch 2 Note On 60");
}

TEST_F(MIDIInputTest, ThePanelsControlChoosesTheMapEntry)
{
    const TrackPtr xy = xyTrack(0, 50);
    const TrackPtr color = colorTrack(0);
    // The map keys are positions in this list: the X/Y track is "1" and the colour track "2".
    setTracks({dimmer(0), xy, color});
    const CuePtr recorded = addRecordedCue("Cue 1");
    setStacks({2});
    const QByteArray programChange = bytes({0xC5, 0x03});
    // A program change has one data byte; the learned form is filled up with zeros to four bytes.
    const QByteArray learnedProgramChange = bytes({0xC5, 0x03, 0x00, 0x00});
    controller->midi().learn().state().controlObjectInMIDILearn = recorded;

    auto panel = openPanel(xy, true);
    panel->isY = true;
    receive(programChange);
    EXPECT_EQ((*maps().faders)["1"]["YValue"], learnedProgramChange);

    panel = openPanel(color, true);
    // The colour index counts from 0 and the key from 1: index 1 of the start colour is stored as
    // "1Color2".
    panel->isColor[1] = true;
    panel->isStartColor = true;
    EXPECT_EQ(controller->midiLearnMessageDescription(), "- - -");
    receive(programChange);
    EXPECT_EQ((*maps().faders)["2"]["1Color2"], learnedProgramChange);
    EXPECT_EQ(controller->midiLearnMessageDescription(), "Program Change 3");

    panel = openPanel(show().playbackStacks[0], true);
    // The key is the position of the stack, not of its current item, so it stays "0" with item 1
    // current.
    panel->currentIndex = 1;
    receive(programChange);
    EXPECT_EQ((*maps().playFaders)["0"]["PlayFader"], learnedProgramChange);

    // A track learned from a settings screen, and an X/Y track without a control, store nothing.
    const size_t faderEntries = (*maps().faders)["1"].size();
    openPanel(xy, false);
    receive(kNoteOn60);
    openPanel(xy, true);
    receive(kNoteOn60);
    EXPECT_EQ((*maps().faders)["1"].size(), faderEntries);
    EXPECT_FALSE(controller->midi().learn().state().inMIDILearnControlsMode);

    // Without a waiting panel the message acts: the learned Y fader moves.
    receive(programChange);
    // Five panels were opened and all five showed a message, including the two that stored
    // nothing. The sixth message found no panel and acted. A program change carries no value, so
    // the Y fader drops from 50 to 0.
    EXPECT_EQ(panelView.learned.size(), 5);
    EXPECT_EQ(xy->yroughPower(), 0.0f);
}

TEST_F(MIDIInputTest, TrackFadersMoveEveryTrackLearnedUnlessTheEditableCueIsLocked)
{
    const TrackPtr reversed = dimmer(0);
    // The low end lies above the high end, which turns the fader round: value 0 gives the whole
    // span, 0.8 - 0.2 = 0.6, and 127 gives 0. The plain track, learned from the same message, goes
    // to 255 at 127.
    reversed->setRangeLo(0.8f);
    reversed->setRangeHi(0.2f);
    const TrackPtr plain = dimmer(0);
    setTracks({reversed, plain});
    for (const int track : {0, 1})
        MIDILearnAssignments::assignToTrackControl(maps(), bytes({0xB0, 0x07, 0x00}), track, MIDIControlKey::kValue);
    // Only the second track learns a blackout. Its value acts as a switch: 0 leaves the blackout
    // off and 127 turns it on.
    MIDILearnAssignments::assignToTrackControl(maps(), bytes({0xB0, 0x08, 0x00}), 1, MIDIControlKey::kBlackout);

    receive(bytes({0xB0, 0x07, 0x00}));
    EXPECT_FLOAT_EQ(*reversed->power(), 0.6f);
    receive(bytes({0xB0, 0x07, 0x7F}));
    EXPECT_FLOAT_EQ(*reversed->power(), 0.0f);
    EXPECT_EQ(plain->power(), 255.0f);

    receive(bytes({0xB0, 0x08, 0x00}));
    EXPECT_FALSE(plain->isBlackout());
    receive(bytes({0xB0, 0x08, 0x7F}));
    EXPECT_TRUE(plain->isBlackout());

    // A locked editable cue stops the fader, so the level stays at 255 although the message asks
    // for 0. The status text is still written, which shows that the message was received.
    show().lastSelectedEditableCue = cue("Locked");
    show().lastSelectedEditableCue->setIsLocked(true);
    status.texts.clear();
    receive(bytes({0xB0, 0x07, 0x00}));
    EXPECT_EQ(plain->power(), 255.0f);
    EXPECT_EQ(status.texts, QStringList({"Control Change 7 0"}));
}

TEST_F(MIDIInputTest, MasterLevelFaderTakesTheValueAsLevelAndTitle)
{
    MIDILearnAssignments::assignToAppCommand(maps(), bytes({0xB0, 0x10, 0x00}), "60", false);
    // The value is divided by 127 for the level and shown as a percentage. Title, slider, output
    // state and stored setting all have to agree, at both ends of the range.
    for (const auto& [value, level, title] : {std::tuple{0x7F, 1.0f, "100%"}, std::tuple{0x00, 0.0f, "0%"}}) {
        EXPECT_CALL(mainWindow, setMasterLevelTitle(QString(title)));
        EXPECT_CALL(mainWindow, setMasterLevelSliderValue(level));
        receive(bytes({0xB0, 0x10, value}));
        EXPECT_EQ(output().mMasterDMXOutputLevel, level);
        EXPECT_EQ(UserDefaults::standard().floatForKey(SettingsKey::MasterDMXOutputLevel), level);
    }
}

TEST_F(MIDIInputTest, ScrollAndScrubCommandsFollowTheValueInMixerMode)
{
    NiceMock<MockMixer> mixer;
    NiceMock<MockCuePages> cuePages;
    screens.mixer = mixer;
    screens.cuePages = cuePages;
    // The controller was set up without a mixer or cue pages, so the completed set is registered
    // again.
    controller->registerScreens(screens);
    ON_CALL(mixer, contentWidth()).WillByDefault(Return(1280.0));
    ON_CALL(mixer, frameWidth()).WillByDefault(Return(1024.0));
    ON_CALL(cuePages, numberOfTotalPages()).WillByDefault(Return(5));
    const CuePtr first = addRecordedCue("Cue 1");
    const CuePtr second = addRecordedCue("Cue 2");
    for (const int code : {14, 15, 16})
        MIDILearnAssignments::assignToAppCommand(maps(), bytes({0xB0, code, 0x00}), QString::number(code), false);

    // The content is 1280 wide and the frame 1024, so the mixer can scroll by 256, which the full
    // value 127 reaches.
    EXPECT_CALL(mixer, setContentOffsetX(256.0));
    receive(bytes({0xB0, 14, 0x7F}));
    EXPECT_CALL(cuePages, scrollToPage(2, true));
    // A value of 64 is about half of 127 and leads to page 2 of the five.
    receive(bytes({0xB0, 15, 0x40}));
    // The full value scrubs to the last cue, and the first one must not be active with it.
    receive(bytes({0xB0, 16, 0x7F}));
    EXPECT_TRUE(second->isActive());
    EXPECT_FALSE(first->isActive());

    // In stacks mode the mixer and the cue pages stay where they are.
    output().appDataOutputMode = 1;
    // These match whatever the arguments are and, as the newest expectations, come before the ones
    // above, so one call to either screen fails the test.
    EXPECT_CALL(mixer, setContentOffsetX).Times(0);
    EXPECT_CALL(cuePages, scrollToPage).Times(0);
    receive(bytes({0xB0, 14, 0x00}));
    receive(bytes({0xB0, 15, 0x00}));
}

TEST_F(MIDIInputTest, LearnModeNeedsSomethingToLearnAndLosingMIDIEndsIt)
{
    // With neither tracks nor cues in the show, the request must leave both the screen and the
    // learn state alone.
    EXPECT_CALL(mainWindow, showMIDILearnMode).Times(0);
    controller->enterMIDILearnMode();
    EXPECT_FALSE(controller->midi().learn().state().inMIDILearnMode);

    addRecordedCue("Cue 1");
    EXPECT_CALL(mainWindow, showMIDILearnMode(QString("MIDI Learn Mode"), false));
    controller->enterMIDILearnMode();
    // The panel waits without an item, as only its release is tested, not what it would learn.
    openPanel(std::monostate{}, true);

    // The last source goes away.
    InProcessMIDIDriver driver;
    QNMIDIManager manager({&driver});
    const auto source = driver.addSource("A");
    QCoreApplication::processEvents();
    controller->midi().launch(manager);
    PostRecorder disconnected(MIDISourceSelection::deviceDisconnectedNotification);
    EXPECT_CALL(mainWindow, hideMIDILearnMode(MainWindowScreen::Toolbar::Master, false));
    driver.removeEndpoint(source);
    // The removal is reported through the event loop; until it runs, learn mode is still on.
    QCoreApplication::processEvents();

    const MIDILearn::State& learn = controller->midi().learn().state();
    EXPECT_FALSE(learn.inMIDILearnMode || learn.inMIDILearnControlsMode || learn.inputControlHUIViewController);
    EXPECT_EQ(panelView.stops, 1);
    EXPECT_EQ(disconnected.posts.size(), 1u);
    // The controller was launched with the local manager, so it has to go before the manager and
    // the driver are destroyed at the end of this body.
    controller.reset();
}

TEST_F(MIDIInputTest, BecomingActiveWithAMissingCustomMapSelectsTheDefaultMap)
{
    MIDILearnAssignments::assignToMixerCue(maps(), kNoteOn60, 0, false);
    UserDefaults::standard().setString(MIDIMapStore::selectedMapKey, MIDIMapStore::defaultMapName);
    // This keeps the cue button just learned under the default map, from which the reload below
    // gets it back.
    controller->midi().mapStore().updateSelectedMIDIMap();
    // Emptying the map in memory makes the final count meaningful: the one entry can only come
    // from the reloaded default map.
    maps().cueButtons->clear();
    UserDefaults::standard().setString(MIDIMapStore::selectedMapKey, "Gone.midimap");
    controller->midi().reloadSelectedMIDIMap();
    EXPECT_EQ(UserDefaults::standard().stringForKey(MIDIMapStore::selectedMapKey), MIDIMapStore::defaultMapName);
    EXPECT_EQ(maps().cueButtons->size(), 1u);
}

} // namespace
