#include "ShowFixtures.h"
#include "WaitUntil.h"
#include "core/ApplicationLifecycle.h"
#include "show/ProjectFile.h"
#include "core/ProjectStore.h"
#include "show/SettingsKeys.h"
#include "platform/foundation/ManualClock.h"

#include <QFile>

using namespace ShowFixtures;

namespace {
class ApplicationLifecycleTest : public ControllerTest {
protected:
    ApplicationLifecycleTest()
    {
        Screens screens;
        screens.alerts = &alerts;
        controller->registerScreens(screens);
        clock.setAutoAdvance(true);
    }

    ApplicationLifecycle& lifecycle()
    {
        if (!lifecycle_) {
            lifecycle_ = std::make_unique<ApplicationLifecycle>(*controller, controller->projects(), clock, [this] {
                ++polls;
                return status.load();
            });
        }
        return *lifecycle_;
    }

    RecordedAlerts alerts;
    ManualClock clock;
    std::atomic<int> status{2};
    std::atomic<int> polls{0};
    std::unique_ptr<ApplicationLifecycle> lifecycle_;
};
} // namespace

TEST_F(ApplicationLifecycleTest, AnAutosaveFoundAtLaunchIsOpenedWhenTheConsoleBecomesActive)
{
    setTracks({dimmer(10)});
    addRecordedCue("Kept");
    ASSERT_TRUE(controller->projects().autosave());
    show().trackItems.clear();
    show().cueScenes.clear();

    lifecycle().didFinishLaunching();
    EXPECT_TRUE(lifecycle().shouldOpenAutosaveItem());
    lifecycle().didBecomeActive();
    EXPECT_FALSE(lifecycle().shouldOpenAutosaveItem());
    EXPECT_TRUE(show().cueScenes.empty()) << "loaded on a later pass of the main loop";
    waitUntil([&] { return !show().cueScenes.empty(); });
    ASSERT_EQ(show().cueScenes.size(), 1u);
    EXPECT_EQ(show().cueScenes[0]->name(), "Kept");
    EXPECT_EQ(show().trackItems.size(), 1u);
}

TEST_F(ApplicationLifecycleTest, LaunchRestoresTheOutputModeAndAnswersForAHandedOverFile)
{
    UserDefaults::standard().setInteger("SelectedOutputMode", 3);
    const QString project = TestHome::path() + "/handed.ostrella";
    const QString other = TestHome::path() + "/handed.txt";
    for (const QString& path : {project, other}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case {
        QUrl url;
        bool handedOver;
        bool outputChanged;
    };
    const Case cases[] = {
        {QUrl::fromLocalFile(project), true, true},
        {QUrl::fromLocalFile(other), false, true},
        {QUrl::fromLocalFile(TestHome::path() + "/gone.ostrella"), false, true},
        {QUrl(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toString().toStdString());
        controller->engine().state().outputChanged = false;
        EXPECT_EQ(lifecycle().didFinishLaunching(c.url), c.handedOver);
        EXPECT_EQ(controller->engine().state().outputChanged, c.outputChanged);
        EXPECT_EQ(controller->engine().state().appDataOutputMode, 1);
    }
}

TEST_F(ApplicationLifecycleTest, WithoutWiFiAfterASenderRanTheWaitGivesUpAfterTenSecondsAndWarns)
{
    status = 0;
    controller->state().wasConnectedBeforeSleep = true;
    UserDefaults::standard().setBool(SettingsKey::NodeEnabled, true);

    lifecycle().workingAnimationDidLoad();
    waitUntil([&] { return !alerts.titles.isEmpty(); });

    EXPECT_EQ(alerts.titles, QStringList{"Ostrella Warning"});
    EXPECT_FALSE(UserDefaults::standard().boolForKey(SettingsKey::NodeEnabled));
    // One poll every 1/30 s for 10 s, give or take the first and the last.
    EXPECT_NEAR(polls.load(), 300, 4);
}

TEST_F(ApplicationLifecycleTest, QuittingAutosavesOnceAndForgetsThePresetNameLists)
{
    setTracks({dimmer(10), dimmer(20)});
    addRecordedCue("Last");
    UserDefaults::standard().setObject("PresetModels", QStringList{"Model"});
    UserDefaults::standard().setObject("PresetMfgrs", QStringList{"Maker"});

    lifecycle().quit();
    EXPECT_TRUE(lifecycle().hasTerminated());
    EXPECT_TRUE(controller->state().isAsleep);
    EXPECT_FALSE(UserDefaults::standard().hasValue("PresetModels"));
    EXPECT_FALSE(UserDefaults::standard().hasValue("PresetMfgrs"));
    const auto saved = ProjectFile::read(ProjectStore::autosavePath());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->trackItems.size(), 2u);
    EXPECT_EQ(saved->cueScenes.size(), 1u);

    show().cueScenes.clear();
    lifecycle().quit();
    EXPECT_EQ(ProjectFile::read(ProjectStore::autosavePath())->cueScenes.size(), 1u) << "the second quit does nothing";
}
