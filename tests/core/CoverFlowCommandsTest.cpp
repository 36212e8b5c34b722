/*
 * Runs the cover flow commands against a fake screen that writes the requests it gets into a list
 * of strings, which the tests compare in order. The fake also keeps the flags the commands ask
 * about, and it holds the callbacks of the enter and exit animations until a test runs them. That
 * makes the time between a request and the end of its animation a state the tests can stop in.
 * Commands are reached by direct calls, by notifications and through the application lifecycle.
 */
#include "core/CoverFlowCommands.h"

#include "PostRecorder.h"
#include "ShowFixtures.h"
#include "core/ApplicationLifecycle.h"
#include "engine/OutputEngine.h"
#include "platform/foundation/NotificationCenter.h"
#include "screens/CoverFlowScreen.h"
#include "show/NotificationNames.h"
#include "show/SettingsKeys.h"

#include <QStringList>

using namespace ShowFixtures;

namespace {
// Records what the controller asks of the cover flow; the animations end when the test says.
struct RecordingCoverFlow final : CoverFlowScreen {
    // Shares its flag with hasCoverFlow, so in this fake a cover flow that exists also counts as
    // shown.
    bool isShown() const override { return exists; }
    void setSelectedCueIndex(int index) override { calls << QStringLiteral("select %1").arg(index); }
    void animateToIndex(int index, bool select) override
    {
        // The flag is written as 0 or 1, so "animate 2 1" means go to tile 2 and select it.
        calls << QStringLiteral("animate %1 %2").arg(index).arg(select);
    }
    // This request and the next leave no entry, so they cannot disturb the exact comparisons of
    // the list.
    void scrollWithOffset(float, bool) override {}
    void unlockCoverFlow() override {}
    void setBlackoutLabelHidden(bool hidden) override { calls << QStringLiteral("blackoutLabelHidden %1").arg(hidden); }
    bool hasCoverFlow() const override { return exists; }
    bool isTVStyle() const override { return tvStyle; }
    bool hasExternalView() const override { return externalView; }
    // Keeps the callback without running it: the entry animation lasts until a test calls
    // entered().
    void openFullScreen(const Start& start, std::function<void()> didEnter) override
    {
        exists = true;
        opened = start;
        entered = std::move(didEnter);
        calls << "open";
    }
    // Leaves the exists flag set; in the fake's own methods only removeCoverFlow clears it.
    void closeFullScreen(std::function<void()> didExit) override
    {
        exited = std::move(didExit);
        calls << "close";
    }
    void removeCoverFlow() override
    {
        // Removing what is not there leaves no entry, so "remove" in the list proves that a cover
        // flow existed at that moment.
        if (exists)
            calls << "remove";
        exists = false;
        tvStyle = false;
    }
    void setMainControlsHidden(bool hidden) override { calls << QStringLiteral("controlsHidden %1").arg(hidden); }
    void buildExternalCoverFlow(const Start& start) override
    {
        // Sets both flags, since the cover flow built here is the one on the external display.
        exists = tvStyle = true;
        opened = start;
        calls << "buildExternal";
    }
    void setCueName(const QString& name) override { calls << "name " + name; }
    int middleIndex() const override { return -1; }
    void reloadImageAtIndex(int index) override { calls << QStringLiteral("reload %1").arg(index); }
    void resetCache() override { calls << "resetCache"; }
    void updateExternalScreen() override { calls << "updateExternalScreen"; }
    void tvOutSafeModeChanged() override { calls << "safeMode"; }
    void tearDownExternalScreen() override { calls << "tearDown"; }

    bool exists = false;
    bool tvStyle = false;
    bool externalView = false;
    Start opened;
    std::function<void()> entered;
    std::function<void()> exited;
    QStringList calls;
};

class CoverFlowCommandsTest : public ControllerTest {
protected:
    CoverFlowCommandsTest()
    {
        Screens screens;
        screens.coverFlow = screen;
        controller->registerScreens(screens);
    }
    CoverFlowCommands& coverFlow() { return controller->coverFlow(); }
    bool inMode() { return controller->state().inCoverFlowMode; }
    // Names count from 1 while indices count from 0: the cue at index 2 is "Cue 3".
    void addCues(int count)
    {
        for (int index = 0; index < count; ++index)
            show().cueScenes.push_back(cue(QStringLiteral("Cue %1").arg(index + 1)));
    }
    // Entered and arrived.
    void enterFully()
    {
        coverFlow().enterFlowCoverMode();
        // Ends the entry animation by hand. The list is cleared afterwards, so a test sees just
        // the requests that follow its own steps.
        screen.entered();
        screen.calls.clear();
    }

    RecordingCoverFlow screen;
};

TEST_F(CoverFlowCommandsTest, StartsOnTheFirstActiveCueFramedElseOnTheFirstTileUnframed)
{
    struct Case {
        int cues;
        std::vector<int> active;
        int offset;
        int selected;
        QString name;
    };
    // With no active cue the start is tile 0 with selection -1, yet the name is still that of the
    // first cue. With cues 2 and 4 active the lower index wins, giving offset 2 and "Cue 3".
    const Case cases[] = {
        {0, {}, 0, -1, QString()},
        {6, {}, 0, -1, "Cue 1"},
        {6, {4}, 4, 4, "Cue 5"},
        {6, {2, 4}, 2, 2, "Cue 3"},
    };
    for (const Case& c : cases) {
        // New cues for each case, so active flags from the case before do not carry over.
        show().cueScenes.clear();
        addCues(c.cues);
        for (int index : c.active)
            show().cueScenes[size_t(index)]->setIsActive(true);
        const CoverFlowScreen::Start start = coverFlow().start();
        EXPECT_EQ(start.offset, c.offset) << c.cues;
        EXPECT_EQ(start.selectedIndex, c.selected) << c.cues;
        EXPECT_EQ(start.name, c.name) << c.cues;
    }
}

TEST_F(CoverFlowCommandsTest, TheModeEntersOnceAndLeavesOnlyAfterItsEntryAnimation)
{
    addCues(3);
    NotificationCenter::defaultCenter().post(NotificationName::OpenCoverFlow);
    EXPECT_TRUE(inMode());
    EXPECT_EQ(screen.calls, QStringList{"open"});
    EXPECT_TRUE(screen.opened.blackoutLabelHidden) << "the output is on";

    coverFlow().exitFlowCoverMode();
    // The callback has not run yet, so the mode is on but not fully entered. Both requests must be
    // dropped in this state, or a second animation would start over the first.
    coverFlow().enterFlowCoverMode();
    EXPECT_EQ(screen.calls, QStringList{"open"}) << "no exit during the entry animation, no second entry";

    screen.entered();
    EXPECT_TRUE(coverFlow().coverFlowEntered());
    EXPECT_EQ(screen.calls.back(), "controlsHidden 1");

    screen.calls.clear();
    coverFlow().exitFlowCoverMode();
    // The main controls come back before the closing animation starts, not after it.
    EXPECT_EQ(screen.calls, (QStringList{"controlsHidden 0", "close"}));
    EXPECT_TRUE(inMode()) << "on until the exit animation ends";
    screen.exited();
    EXPECT_FALSE(inMode());
    EXPECT_FALSE(coverFlow().coverFlowEntered());
}

TEST_F(CoverFlowCommandsTest, TheExternalDisplaysCoverFlowHasPrecedence)
{
    addCues(2);
    // Stands for a cover flow already showing on the external display; the request to enter must
    // then change nothing.
    screen.exists = screen.tvStyle = screen.externalView = true;
    coverFlow().enterFlowCoverMode();
    EXPECT_FALSE(inMode());
    EXPECT_TRUE(screen.calls.isEmpty());

    // Taking the cover flow away closes an open mode at once, controls back.
    screen.exists = screen.tvStyle = screen.externalView = false;
    enterFully();
    // No "close" appears in the list: the mode ends without an exit animation, so there is no
    // callback to wait for.
    coverFlow().dropCoverFlow();
    EXPECT_EQ(screen.calls, (QStringList{"remove", "controlsHidden 0"}));
    EXPECT_FALSE(inMode());
    EXPECT_FALSE(coverFlow().coverFlowEntered());
}

// At start-up the mode is entered before the external display is built: an entry animation
// that ends after the external display took the cover flow hides nothing.
TEST_F(CoverFlowCommandsTest, AnEntryOvertakenByTheExternalDisplayHidesNothing)
{
    addCues(2);
    coverFlow().enterFlowCoverMode();
    coverFlow().dropCoverFlow();
    screen.calls.clear();
    // The screen still holds the callback from the entry that was dropped. Running it late must
    // find the mode gone and leave the main controls visible.
    screen.entered();
    EXPECT_TRUE(screen.calls.isEmpty());
    EXPECT_FALSE(coverFlow().coverFlowEntered());
}

TEST_F(CoverFlowCommandsTest, TilesAnswerForTheirCuesAndIgnoreIndicesOutsideTheList)
{
    addCues(3);
    PostRecorder loads(NotificationName::LoadCueSceneFromOutputController);
    EXPECT_EQ(coverFlow().numberOfImages(), 3);
    // One below the first index and one past the last of three tiles.
    for (int outside : {-1, 3}) {
        EXPECT_EQ(coverFlow().cueAt(outside), nullptr);
        coverFlow().didChangeIndex(outside);
        coverFlow().didSelect(outside);
    }
    EXPECT_TRUE(screen.calls.isEmpty());
    EXPECT_TRUE(loads.posts.empty());

    // Coming to rest on a tile just shows its name. The two load posts counted at the end belong
    // to the two selections, so this step adds none.
    coverFlow().didChangeIndex(1);
    EXPECT_EQ(screen.calls, QStringList{"name Cue 2"});

    const CuePtr second = show().cueScenes[1];
    coverFlow().didSelect(1);
    EXPECT_TRUE(second->isActive());
    // Selecting the same tile again switches its cue off, and that too posts a load.
    coverFlow().didSelect(1);
    EXPECT_FALSE(second->isActive());
    ASSERT_EQ(loads.posts.size(), 2u);
    EXPECT_EQ(*loads.posts[0].objectAs<CuePtr>(), second);
}

TEST_F(CoverFlowCommandsTest, PictureChangesReloadTheirTileOrEveryTile)
{
    addCues(3);
    const auto post
        = [](const CuePtr& cue) { NotificationCenter::defaultCenter().post(NotificationName::UpdateCoverFlow, cue); };
    post(show().cueScenes[2]);
    EXPECT_TRUE(screen.calls.isEmpty()) << "no cover flow";

    screen.exists = true;
    post(show().cueScenes[2]);
    // An empty cue names no tile, so the whole picture cache is reset. The cue posted after it is
    // not in the list and has no tile, so it adds nothing.
    post({});
    post(cue(QStringLiteral("Only in a stack")));
    EXPECT_EQ(screen.calls, (QStringList{"reload 2", "resetCache"}));
}

TEST_F(CoverFlowCommandsTest, ResetRebuildsOnlyTheExternalDisplaysCoverFlow)
{
    addCues(4);
    enterFully();
    controller->coverFlow().resetCoverFlow();
    EXPECT_TRUE(screen.calls.isEmpty()) << "the console's own cover flow stays";

    // The console's mode is still open here, so the reset has to close it, which gives "remove"
    // and "controlsHidden 0", before it builds the external one. The new start takes the active
    // cue, index 3.
    screen.externalView = true;
    show().cueScenes[3]->setIsActive(true);
    controller->coverFlow().resetCoverFlow();
    EXPECT_EQ(screen.calls, (QStringList{"remove", "controlsHidden 0", "buildExternal"}));
    EXPECT_EQ(screen.opened.selectedIndex, 3);
    EXPECT_FALSE(inMode());
}

TEST_F(CoverFlowCommandsTest, SettingsAndTheBlackoutReachTheCoverFlow)
{
    addCues(1);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.post(NotificationName::VideoOutPrefDidChange);
    center.post(NotificationName::TVOutSafeModePrefDidChange);
    EXPECT_EQ(screen.calls, (QStringList{"updateExternalScreen", "safeMode"}));

    screen.calls.clear();
    // Output off means the label should show, which reaches the screen as "blackoutLabelHidden 0".
    controller->engine().state().outputEnabled = false;
    coverFlow().showBlackoutLabel();
    EXPECT_TRUE(screen.calls.isEmpty()) << "no cover flow shown";
    enterFully();
    coverFlow().showBlackoutLabel();
    EXPECT_EQ(screen.calls, QStringList{"blackoutLabelHidden 0"});
}

TEST_F(CoverFlowCommandsTest, LoadedCuesMoveTheExternalCoverFlowAndStepsMoveTheModeToo)
{
    addCues(4);
    const CuePtr third = show().cueScenes[2];
    enterFully();
    coverFlow().followLoadedCue(third, false);
    EXPECT_TRUE(screen.calls.isEmpty()) << "a plain load leaves the console's own mode";
    // A step clears the old selection with -1 first, then moves to index 2 without selecting it.
    coverFlow().followLoadedCue(third, true);
    EXPECT_EQ(screen.calls, (QStringList{"select -1", "animate 2 0"}));

    screen.calls.clear();
    screen.externalView = true;
    third->setIsActive(true);
    coverFlow().followLoadedCue(third, false);
    // This cue is not in the show's list, so it has no index to move to; the single entry below
    // comes from the call before.
    coverFlow().followLoadedCue(cue(QStringLiteral("Only in a stack")), false);
    EXPECT_EQ(screen.calls, QStringList{"animate 2 1"});
}

TEST_F(CoverFlowCommandsTest, GoingToTheBackgroundTearsTheExternalDisplayDown)
{
    controller->lifecycle().didEnterBackground();
    EXPECT_TRUE(screen.calls.contains("tearDown"));
}

TEST_F(CoverFlowCommandsTest, AnAutosaveReopensTheModeThatWasOpen)
{
    addCues(2);
    // Stored directly in the settings, as though the mode had been open when the autosave was
    // made.
    UserDefaults::standard().setBool(QStringLiteral("FlowCoverOpen"), true);
    controller->lifecycle().loadAutosave();
    EXPECT_TRUE(inMode());
    EXPECT_TRUE(screen.calls.contains("open"));
    EXPECT_TRUE(screen.calls.contains("updateExternalScreen")) << "the external display is built after the mode";
    // The last update is compared, so an update made before the mode opened does not matter as
    // long as one follows it.
    EXPECT_LT(screen.calls.indexOf("open"), screen.calls.lastIndexOf("updateExternalScreen"));
}
} // namespace
