#include "ShowFixtures.h"

#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"
#include "platform/foundation/NotificationCenter.h"

#include <QSet>

using namespace ShowFixtures;

namespace {
using OstrellaAppDelegateTest = ControllerTest;

TEST_F(OstrellaAppDelegateTest, RegisteredDefaultsAnswerUnwrittenKeys)
{
    UserDefaults& settings = UserDefaults::standard();
    EXPECT_EQ(SettingsDefaults::values().size(), 26);
    EXPECT_EQ(settings.integerForKey("FPSPref"), 30);
    EXPECT_EQ(settings.stringForKey("ArtNetNodeName"), "Ostrella");
    EXPECT_EQ(settings.stringForKey("LocalizedTableName"), "Localizable");
    EXPECT_EQ(settings.floatForKey("DefaultFadeInTime"), 4.0f);
    EXPECT_EQ(settings.floatForKey("DefaultCueHoldTime"), 1.0f);
    EXPECT_EQ(settings.floatForKey("MasterDMXOutputLevel"), 1.0f);
    EXPECT_EQ(settings.integerForKey("ArtNetInPortAddress"), 1);
    EXPECT_EQ(settings.integerForKey("MListenChannel"), 1);
    EXPECT_TRUE(settings.boolForKey("AutoSelectNewCues"));
    EXPECT_FALSE(settings.boolForKey("sACNEnabled"));
    EXPECT_FALSE(settings.hasValue("FPSPref"));
}

TEST_F(OstrellaAppDelegateTest, FrameRateComesFromTheSettingWithThirtyBelowTen)
{
    const std::vector<std::pair<int, float>> cases{{5, 30.0f}, {9, 30.0f}, {10, 10.0f}, {44, 44.0f}, {60, 60.0f}};
    for (const auto& [stored, expected] : cases) {
        UserDefaults::standard().setInteger("FPSPref", stored);
        EXPECT_EQ(OstrellaAppDelegate().engine().state().frameRate, expected) << stored;
    }
}

TEST_F(OstrellaAppDelegateTest, WasConnectedWhenEitherSenderIsEnabled)
{
    struct Case {
        bool node, sacn, expected;
    };
    for (const Case& c : {Case{false, true, true}, Case{true, false, true}, Case{false, false, false}}) {
        UserDefaults::standard().setBool("NodeEnabled", c.node);
        UserDefaults::standard().setBool("sACNEnabled", c.sacn);
        EXPECT_EQ(OstrellaAppDelegate().state().wasConnectedBeforeSleep, c.expected) << c.node << c.sacn;
    }
}

TEST_F(OstrellaAppDelegateTest, CreationStartsAnEmptyShowWithZeroFrames)
{
    UserDefaults::standard().setString("OSCOutputHostName", "10.0.0.1");
    UserDefaults::standard().setBool("MasterOutputEnabled", false);
    UserDefaults::standard().setBool("DisableIdleTimer", false);
    OstrellaAppDelegate created;
    ShowData& data = created.show();
    OutputState& output = created.engine().state();
    ControllerState& state = created.state();

    EXPECT_FALSE(UserDefaults::standard().hasValue("OSCOutputHostName"));
    EXPECT_TRUE(data.trackItems.empty() && data.cueScenes.empty() && data.playbackStacks.empty());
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

TEST_F(OstrellaAppDelegateTest, SubscribesTo121DistinctNamesInOrder)
{
    const auto subscriptions = OstrellaAppDelegate::creationSubscriptions();
    ASSERT_EQ(subscriptions.size(), 121u);
    QSet<QString> names;
    for (const auto& subscription : subscriptions) {
        names.insert(subscription.name);
        EXPECT_NE(subscription.handler, nullptr);
    }
    EXPECT_EQ(names.size(), 121);
    const std::vector<std::pair<int, QString>> spotChecks{{0, "ReloadMasterView"}, {14, "MarkCueDataDirty"},
        {55, "ReplaceCueInStackItems"}, {81, "InsertTrackColorData"}, {120, "TVOutSafeModePrefDidChange"}};
    for (const auto& [index, name] : spotChecks)
        EXPECT_EQ(QString(subscriptions[index].name), name);
}

TEST_F(OstrellaAppDelegateTest, EverySubscriptionIsLiveAndTakesAPostWithoutObject)
{
    setTracks({dimmer(10)});
    CuePtr recorded = addRecordedCue("Cue 1");
    // With both senders off, the sender switches open no socket here.
    UserDefaults::standard().setBool(SettingsKey::NodeEnabled, false);
    for (const auto& subscription : OstrellaAppDelegate::creationSubscriptions())
        NotificationCenter::defaultCenter().post(subscription.name);
    // "MarkCueDataDirty" marked the cue, "BuildCueSceneForTracksWithDefaultName" recorded one.
    EXPECT_TRUE(recorded->isDirty());
    ASSERT_EQ(show().cueScenes.size(), 2u);
    EXPECT_EQ(show().cueScenes[1]->name(), "Cue 2");
    EXPECT_EQ(levels(recorded), std::vector<float>{10});
}

TEST_F(OstrellaAppDelegateTest, ADestroyedControllerHearsNothing)
{
    CuePtr recorded = addRecordedCue("Cue 1");
    controller.reset();
    NotificationCenter::defaultCenter().post(NotificationName::MarkCueDataDirty);
    EXPECT_FALSE(recorded->isDirty());
}
} // namespace
