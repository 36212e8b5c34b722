/*
 * Checks how a cue is recorded from the live tracks, named, stored, selected and shown on the cue
 * pages. Recording starts either from the controller, which picks the next free name, or from a
 * notification that carries the name. A new name appends a cue; a name already in use puts a new
 * cue object in the old one's place and carries its settings over. The mocks then show which
 * screen calls follow and in what order.
 */
#include "ShowFixtures.h"
#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"

using namespace ShowFixtures;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

class CueCreationTest : public ControllerTest {
protected:
    // No screens are registered here, so tests that do not register them also show that recording
    // works with none attached.
    CueCreationTest()
    {
        show().frameWriter = &writer;
        ON_CALL(cuePages, contentWidth()).WillByDefault(Return(768.0));
    }

    void recordFromTracks(const QString& name)
    {
        NotificationCenter::defaultCenter().post(NotificationName::BuildCueSceneForTracks, name);
    }

    LevelFrameWriter writer;
    NiceMock<MockCuePages> cuePages;
    NiceMock<MockMainWindow> mainWindow;
    NiceMock<MockMixer> mixer;
};

TEST_F(CueCreationTest, ANewCueIsRecordedFromTheTracksUnderTheNextFreeName)
{
    setTracks({dimmer(40, 2), xyTrack(10, 90)});
    controller->addCueFromTracksWithNextAvailableName();
    ASSERT_EQ(show().cueScenes.size(), 1u);
    const CuePtr recorded = show().cueScenes[0];
    EXPECT_EQ(recorded->name(), "Cue 1");
    EXPECT_EQ(recorded->cueType(), QTXOstrellaCue::FromTracks);
    EXPECT_FALSE(recorded->isDirty());
    // The dimmer sits on DMX channel 2. Channels count from 1 and the frame from 0, so its level
    // is found at index 1.
    EXPECT_EQ(recorded->dmxdata()[1], 40);
    EXPECT_EQ(recorded->numberOfChannels(), 2);
    EXPECT_EQ(levels(recorded), (std::vector<float>{40, 10, 90}));
    EXPECT_TRUE(recorded->isActive()); // selected at once

    controller->addCueFromTracksWithNextAvailableName();
    ASSERT_EQ(show().cueScenes.size(), 2u);
    EXPECT_EQ(show().cueScenes[1]->name(), "Cue 2");

    // Each search sees the cues added so far, so with "Cue 1" and "Cue 2" taken the next free name
    // is "Cue 3".
    controller->addCueFromTracksWithNextAvailableName();
    ASSERT_EQ(show().cueScenes.size(), 3u);
    EXPECT_EQ(show().cueScenes[2]->name(), "Cue 3");
}

TEST_F(CueCreationTest, RecordingBlackedOutTracksGivesAZeroFrame)
{
    const TrackPtr first = dimmer(200), second = dimmer(100, 7);
    first->setIsBlackout(true);
    second->setIsBlackout(true);
    // One of the two tracks sits in a group, so both the frame and the status list have to reach
    // group members as well.
    setTracks({first, group({second})});
    recordFromTracks("Dark");
    const CuePtr recorded = show().cueScenes.at(0);
    EXPECT_EQ(recorded->dmxdata(), DmxFrame{});
    // Although the tracks use two channels at most, the dark frame spans a whole DMX universe of
    // 512 channels.
    EXPECT_EQ(recorded->numberOfChannels(), 512);
    EXPECT_EQ(statuses(recorded), (std::vector<int>{1, 1}));
}

TEST_F(CueCreationTest, ACueWithAnExistingNameReplacesItEverywhere)
{
    CuePtr old = cue("Cue 1");
    old->setTransitionDurationIn(2.7f);
    old->setAssignedPicturePath(QStringLiteral("stage.png"));
    old->setIsActive(true);
    show().cueScenes = {cue("Intro"), old};
    auto stack = std::make_shared<QTXOstrellaCueStack>();
    auto item = std::make_shared<QTXOstrellaCueStackItem>(old);
    // Differs from the cue's own 2.7, so the checks can tell the stack item's setting, which must
    // survive, from the one copied between the cues.
    item->setTransitionDurationIn(9.0f);
    stack->cues()->push_back(item);
    show().playbackStacks = {stack};
    controller->registerScreens({mixer, cuePages, &mainWindow});
    // A replacement does not change the number of cues, so the pages are given the whole list
    // again and no item is added.
    EXPECT_CALL(cuePages, setItems(::testing::_));
    EXPECT_CALL(cuePages, addItem(::testing::_)).Times(0);

    recordFromTracks("Cue 1");
    ASSERT_EQ(show().cueScenes.size(), 2u);
    const CuePtr replacement = show().cueScenes[1];
    EXPECT_NE(replacement, old);
    EXPECT_EQ(replacement->transitionDurationIn(), 2.7f);
    EXPECT_EQ(replacement->assignedPicturePath(), "stage.png");
    EXPECT_TRUE(replacement->isActive());
    EXPECT_EQ(item->cue(), replacement);
    EXPECT_EQ(item->transitionDurationIn(), 9.0f);
}

TEST_F(CueCreationTest, WithoutAutoSelectOnlyTheFirstCueIsSelected)
{
    UserDefaults::standard().setBool("AutoSelectNewCues", false);
    recordFromTracks("One");
    // The first cue is selected in spite of the setting because there was none before it; the
    // second finds one and stays off.
    recordFromTracks("Two");
    EXPECT_TRUE(show().cueScenes[0]->isActive());
    EXPECT_FALSE(show().cueScenes[1]->isActive());
}

TEST_F(CueCreationTest, AddingACueUpdatesThePagesAndGoesToTheLastOne)
{
    controller->registerScreens({mixer, cuePages, &mainWindow});
    // The current page is offset divided by width: 1536 / 768 = 2. That is why pages 1, 2 and 3
    // are loaded, the current one with its neighbours.
    ON_CALL(cuePages, contentOffsetX()).WillByDefault(Return(1536.0));
    ON_CALL(cuePages, numberOfTotalPages()).WillByDefault(Return(4));
    ::testing::InSequence order;
    EXPECT_CALL(cuePages, addItem(::testing::_));
    EXPECT_CALL(mainWindow, setCuePageControlNumberOfPages(4));
    EXPECT_CALL(mainWindow, setCuePageControlCurrentPage(2));
    EXPECT_CALL(cuePages, setCurrentPage(2));
    for (int page : {1, 2, 3})
        EXPECT_CALL(cuePages, loadScrollViewWithPage(page));
    EXPECT_CALL(mainWindow, setEditButtonEnabled(true));
    EXPECT_CALL(mainWindow, setCoverFlowButtonEnabled(true));
    EXPECT_CALL(mixer, setShowsGetStartedView(false));
    // The same page count is expected near the start and again here. The sequence keeps the two
    // apart, and this round goes to the last page instead of the current one.
    EXPECT_CALL(mainWindow, setCuePageControlNumberOfPages(4));
    EXPECT_CALL(mainWindow, setCuePageControlCurrentPage(4));
    EXPECT_CALL(cuePages, setCurrentPage(4));

    recordFromTracks("Cue 1");
    EXPECT_EQ(selection().loadedCueName, "");
}
} // namespace
