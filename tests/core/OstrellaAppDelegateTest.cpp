/*
 * Checks what a controller looks like straight after construction: the settings it reads, the
 * empty show and zero frames it starts with, the screens it fills in, and the notifications it
 * subscribes to. The rules on notification payloads and screen slots are static assertions, so
 * breaking one stops the build instead of failing a test. Tests about settings write to the shared
 * UserDefaults first and then construct an OstrellaAppDelegate of their own, because the fixture's
 * controller already exists by then. The last tests tie the subscription table to behaviour,
 * running its handlers without payloads and posting after the controller is gone.
 */
#include "ShowFixtures.h"
#include "platform/foundation/NotificationCenter.h"
#include "remote/RemoteNotifications.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

#include <QStringList>

#include <algorithm>
#include <type_traits>
#include <vector>

using namespace ShowFixtures;

namespace {
using OstrellaAppDelegateTest = ControllerTest;

// Whether `center.post(topic, argument)` compiles.
template <class TopicType, class Argument>
concept Postable = requires(NotificationCenter& center, TopicType topic, Argument argument)
{
    // Only checked for being well formed, never run, so no notification goes out. As a concept, a
    // refused call yields false, which the negated assertions below need; written outside a
    // template it would be a compile error.
    center.post(topic, argument);
};
template <class TopicType>
concept PostableBare = requires(NotificationCenter& center, TopicType topic)
{
    center.post(topic);
};

// A post carries what its topic says: a fader's change its track (not the column that moved),
// a load its path, a MIDI learn its request; a topic without payload takes none.
static_assert(Postable<decltype(NotificationName::OutputDataDidChangeFromFader), TrackPtr>);
static_assert(!Postable<decltype(NotificationName::OutputDataDidChangeFromFader), QObject*>);
// Handlers must still cope with an empty Notification, since one can be built by hand, as the
// handler test further down does.
static_assert(!PostableBare<decltype(NotificationName::OutputDataDidChangeFromFader)>);
static_assert(!Postable<decltype(NotificationName::LoadItemsFromFile), CuePtr>);
static_assert(!Postable<decltype(NotificationName::InputControlLearnPopupShouldOpen), TrackPtr>);
static_assert(!Postable<decltype(NotificationName::FreezeCueData), QString>);
// The plain change topic carries nothing; only its FromFader sibling names a track. Merging the
// two would break one of these assertions.
static_assert(!Postable<decltype(NotificationName::OutputDataDidChange), TrackPtr>);

// A slot of the registry is built from a screen and filled with one, never left empty or handed
// a pointer that could be null.
static_assert(!std::is_default_constructible_v<ScreenSlot<MixerScreen>>);
// is_constructible also counts explicit constructors, so even a spelled-out ScreenSlot built from
// a pointer is refused.
static_assert(!std::is_constructible_v<ScreenSlot<MixerScreen>, MixerScreen*>);
static_assert(!std::is_assignable_v<ScreenSlot<MixerScreen>&, MixerScreen*>);
// Asserted apart from the pointer case because nullptr has a type of its own: an overload or
// template could refuse MixerScreen* and still accept the literal.
static_assert(!std::is_assignable_v<ScreenSlot<MixerScreen>&, std::nullptr_t>);

// A slot nobody fills holds a do-nothing screen of its own. Only the main window, the alerts and
// the playback observer start empty; the controller fills the first two itself, and the engine
// runs without an observer.
TEST_F(OstrellaAppDelegateTest, EverySlotNobodyFillsHoldsAScreen)
{
    // ScreenSlot<MixerScreen> has no default constructor, so a Screens can be declared bare only
    // while it supplies the initial screen for such a slot itself.
    const Screens unfilled;
    EXPECT_EQ(unfilled.mainWindow, nullptr);
    EXPECT_EQ(unfilled.alerts, nullptr);
    EXPECT_EQ(unfilled.playback, nullptr);

    // The argument is const, so the two screens filled in must be looked for in the controller's
    // own registry, not in the struct passed.
    controller->registerScreens(unfilled);
    EXPECT_NE(controller->screens().mainWindow, nullptr);
    EXPECT_NE(controller->screens().alerts, nullptr);
    EXPECT_EQ(controller->screens().playback, nullptr);
}

TEST_F(OstrellaAppDelegateTest, RegisteredDefaultsAnswerUnwrittenKeys)
{
    // Keys are spelled out instead of taken from SettingsKey, so a renamed key fails here. The C++
    // type of each value counts as well: 1.0f and 1 are different rows to the check below.
    const QVariantMap expected{
        {"MasterOutputEnabled", true},
        {"FPSPref", 30},
        {"ArtNetInPortAddress", 1},
        {"ArtNetPortAddress", 0},
        {"ArtNetSubnet", 0},
        {"NodeEnabled", true},
        {"NodeInputEnabled", true},
        {"NodeOutputEnabled", true},
        {"PowerSavingEnabled", true},
        {"DisableIdleTimer", true},
        {"SendFullUniverse", true},
        {"DisplayRawDMXValues", true},
        {"DefaultCueHoldTime", 1.0f},
        {"DefaultFadeInTime", 4.0f},
        {"ArtNetNodeName", QString("Ostrella")},
        {"LocalizedTableName", QString("Localizable")},
        {"UseLocalization", true},
        {"OutputSelectedViewIndex", 0},
        {"MSCDeviceID", 0},
        {"MListenChannel", 1},
        {"OutputOnStackCueChange", true},
        {"UpdateOnStackCueChange", true},
        {"NewTrackAutoPatch", true},
        {"AutoSelectNewCues", true},
        {"ColorPickerShowingSwatches", true},
        {"MasterDMXOutputLevel", 1.0f},
    };
    const QVariantMap registered = SettingsDefaults::values();
    // A QVariantMap keeps its keys sorted, so the order of the rows does not matter; a default
    // added or dropped on one side only does.
    EXPECT_EQ(QStringList(registered.keys()), QStringList(expected.keys()));
    UserDefaults& settings = UserDefaults::standard();
    for (auto row = expected.cbegin(); row != expected.cend(); ++row) {
        const QVariant read = settings.objectForKey(row.key());
        EXPECT_EQ(read, row.value()) << row.key().toStdString();
        // QVariant equality converts between numeric types, so an int 1 would pass for a float
        // 1.0f above; only the type comparison tells them apart.
        EXPECT_EQ(read.metaType(), row.value().metaType()) << row.key().toStdString();
        // The value must come from the registered defaults without having been stored, so that a
        // setting the user never wrote stays distinguishable from a written one.
        EXPECT_FALSE(settings.hasValue(row.key())) << row.key().toStdString();
    }
}

TEST_F(OstrellaAppDelegateTest, FrameRateComesFromTheSettingWithThirtyBelowTenAndAtMostFortyFour)
{
    // 9 and 10 straddle the lower limit: 9 falls back to 30, not up to 10, while 10 is kept. 44 is
    // the highest rate kept and 60 is cut to it.
    const std::vector<std::pair<int, float>> cases{{5, 30.0f}, {9, 30.0f}, {10, 10.0f}, {44, 44.0f}, {60, 44.0f}};
    for (const auto& [stored, expected] : cases) {
        UserDefaults::standard().setInteger("FPSPref", stored);
        // Each case builds a fresh controller, a temporary that lives to the end of this
        // statement, after the setting is stored.
        EXPECT_EQ(OstrellaAppDelegate().engine().state().frameRate, expected) << stored;
    }
}

TEST_F(OstrellaAppDelegateTest, WasConnectedWhenEitherSenderIsEnabled)
{
    struct Case {
        bool node, sacn, expected;
    };
    // Every row writes both switches. NodeEnabled is registered as true, so a row that left it
    // unwritten would count as connected and the last one would fail.
    for (const Case& c : {Case{false, true, true}, Case{true, false, true}, Case{false, false, false}}) {
        UserDefaults::standard().setBool("NodeEnabled", c.node);
        UserDefaults::standard().setBool("sACNEnabled", c.sacn);
        EXPECT_EQ(OstrellaAppDelegate().state().wasConnectedBeforeSleep, c.expected) << c.node << c.sacn;
    }
}

TEST_F(OstrellaAppDelegateTest, CreationStartsAnEmptyShowWithZeroFrames)
{
    // All three are stored before creation. The two switches are registered as true, so finding
    // them false below proves the stored values were read.
    UserDefaults::standard().setString("OSCOutputHostName", "10.0.0.1");
    UserDefaults::standard().setBool("MasterOutputEnabled", false);
    UserDefaults::standard().setBool("DisableIdleTimer", false);
    OstrellaAppDelegate created;
    ShowData& data = created.show();
    OutputState& output = created.engine().state();
    ControllerState& state = created.state();

    // Creation removes a stored output host name; it does not carry over.
    EXPECT_FALSE(UserDefaults::standard().hasValue("OSCOutputHostName"));
    EXPECT_TRUE(data.trackItems.empty() && data.cueScenes.empty() && data.playbackStacks.empty());
    // Counts the entries that hold no colour, so one preset colour would bring the count below
    // twelve.
    EXPECT_EQ(std::count(data.projectColors.begin(), data.projectColors.end(), std::nullopt), 12);
    EXPECT_EQ(output.dmxdata, DmxFrame{});
    EXPECT_EQ(state.dmxInputData, DmxFrame{});
    EXPECT_EQ(state.inputChannels->size(), 512u);
    EXPECT_EQ(state.mNumberOfChannels, 512);
    EXPECT_FALSE(output.outputEnabled);
    EXPECT_FALSE(state.idleTimerDisabled);
    EXPECT_EQ(output.appDataOutputMode, 0);
    EXPECT_FALSE(state.selection.selectedCue);
}

TEST_F(OstrellaAppDelegateTest, SubscribesToEachNameOnceInOrder)
{
    const QStringList expected{"ReloadMasterView", "WillRotateUIAnimated", "UnlockCurrentEditableCue",
        "ArtNetPollDidReply", "MasterNodeEnabledDidChange", "sACNEnabledDidChange", "PassthroughEnabledDidChange",
        "sACNOutUniverseDidChange", "sACNOutUniversePriorityDidChange", "ArtNetSubnetDidChange",
        "ArtNetInPortAddressDidChange", "ArtNetPortAddressDidChange", "UpdateCueScenePageControl", "MarkColorDataDirty",
        "MarkCueDataDirty", "MarkSelectedEditableCueDirty", "FPSDidChange", "ArtNetNodeNameDidChange",
        "OutputDataDidChange", "OutputDataDidChangeFromFader", "ArtNetDMXInputDataChange",
        "MasterNodeInputEnabledDidChange", "MasterNodeOutputEnabledDidChange", "LoadItemsFromFile",
        "LoadOtherDocumentFromFile", "SaveItemsToFile", "PowerSavingChoiceDidChange", "FileServerModeDidStart",
        "DMXValueDisplayChange", "MixerViewDoesNeedUpdate", "FileServerModeDidEnd", "UnFreezeCueData", "FreezeCueData",
        "BuildCueSceneForTracks", "BuildCueSceneForTracksWithDefaultName", "BuildCueSceneFromInput",
        "ReRecordInputForCue", "OpenStartColorPicker", "OpenEndColorPicker", "StartCueStackPlayback",
        "StopCueStackPlayback", "ForwardInCueStack", "BackwardInCueStack", "ResetCueStackPlayback",
        "ResetAllCueStacksPlayback", "CueStackPlaybackSelectionIndexChange", "PlayStackSelectionIndexChange",
        "UpdateMultiStackImageCache", "PlaybackLoopModeChange", "OpenCoverFlow", "UpdateCoverFlow", "CueOrderDidChange",
        "StartPlaybackProgressUpdateTimer", "StopPlaybackProgressUpdateTimer", "StartTransitionProgressUpdateTimer",
        "StopTransitionProgressUpdateTimer", "ReplaceCueInStackItems", "UpdateChannelCount", "MixEditTrackPower",
        "MixEditTrackXPower", "MixEditTrackYPower", "ViewGroupDoubleTap", "OpenSoundControl", "OpenFocusControl",
        "ViewCueSceneDetail", "MainWindowDidRotate", "DeleteFromMixer", "DeleteFromCueScenes",
        "LoadCueSceneFromOutputController", "SoloTrack", "UnSoloTrack", "TrackDidBlackout", "AddTrackLevelforXY",
        "AddTrackLevelforPower", "InsertTrackLevelforXY", "InsertTrackLevelforPower", "RemoveTrackLevelforXY",
        "DeleteTrackLevelforXY", "DeleteTrackLevelforPower", "RemoveTrackColorData", "AddTrackColorData",
        "InsertTrackColorData", "FaderRangeRemappingTookPlace", "GestureSwipeLeft", "GestureSwipeRight",
        "GestureSwipeUp", "GestureSwipeDown", "GestureDoubleTap", "GesturePinchedIn", "GesturePinchedOut",
        "VideoOutPrefDidChange", "AddNewCuesFromPastedStack", "AddNewCuesFromPastedCue", "FixturePresetNeedsReading",
        "DMXGridChanneltypeChange", "TrackDetailsViewNeedReresh", "FixturePresetAdded", "MixerDoubleTapTrack",
        "LoadVizDataFromFile", "WYSIWYGContentsDidChange", "SelectedMIDIMapDidChange", "UpdateSelectedMIDIMap",
        "CreateNewMIDIMap", "GlobalMIDILearnDidEnable", "SingleMIDILearnDidEnable", "StackPlaybackMIDILearnDidEnable",
        "MIDIMapNeedsReset", "InputControlLearnPopupShouldOpen", "InputControlLearnPopupShouldOpenInDetailView",
        "InputControlEndColorLearnPopupShouldOpenInDetailView",
        "InputControlStartColorLearnPopupShouldOpenInDetailView", "InputControlXYComboLearnPopupShouldOpenInDetailView",
        "InputControlExtrasLearnPopupShouldOpenInDetailView", "MidiSetupChange", "MidiSourceDidChange",
        "iPodControlsPrefDidChange", "iPodRemoteControlReceived", "MIDIMapChannelDependentChange", "StacksPopUpBPM",
        "OSCOutputModeDidChange", "TVOutSafeModePrefDidChange"};
    QStringList names;
    // The table is static, so it can be read without a controller; each row pairs a name with the
    // handler run for it.
    for (const auto& subscription : OstrellaAppDelegate::creationSubscriptions()) {
        names.append(subscription.name);
        EXPECT_NE(subscription.handler, nullptr) << QString(subscription.name).toStdString();
    }
    // List equality covers length, order and spelling, so a name that is repeated, moved or
    // respelled fails. A new subscription needs its name added at the same position above.
    EXPECT_EQ(names, expected);
}

TEST_F(OstrellaAppDelegateTest, EverySubscriptionHandlerTakesAPostWithoutObject)
{
    setTracks({dimmer(10)});
    CuePtr recorded = addRecordedCue("Cue 1");
    // With both senders off, the sender switches open no socket here.
    UserDefaults::standard().setBool(SettingsKey::NodeEnabled, false);
    // This goes through the center and so proves the subscription itself. The loop below calls
    // each handler directly with an empty Notification, because a typed post does not compile
    // without its payload.
    NotificationCenter::defaultCenter().post(NotificationName::MarkCueDataDirty);
    EXPECT_TRUE(recorded->isDirty());
    // The gestures step through the cues, folding the marked edits into the cue they leave.
    for (const auto& subscription : OstrellaAppDelegate::creationSubscriptions())
        subscription.handler(*controller, Notification{subscription.name, {}, nullptr, {}});
    // "BuildCueSceneForTracksWithDefaultName" recorded a cue.
    ASSERT_EQ(show().cueScenes.size(), 2u);
    // The default name counts on from the cue already there. The size assertion before it guards
    // this index.
    EXPECT_EQ(show().cueScenes[1]->name(), "Cue 2");
    // The folded edits leave the first cue with the level of the only track, 10.
    EXPECT_EQ(levels(recorded), std::vector<float>{10});
}

TEST_F(OstrellaAppDelegateTest, ADestroyedControllerHearsNothing)
{
    // The local pointer keeps the cue readable after the controller and its show are gone.
    CuePtr recorded = addRecordedCue("Cue 1");
    controller.reset();
    // The same post marks a cue dirty in the test before, so a clean cue here means the
    // subscription ended with the controller. One left behind would call into a destroyed object.
    NotificationCenter::defaultCenter().post(NotificationName::MarkCueDataDirty);
    EXPECT_FALSE(recorded->isDirty());
}
} // namespace
