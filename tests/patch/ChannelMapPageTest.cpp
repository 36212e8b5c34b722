/*
 * Runs the channel map page the way an operator does, through its actions, text fields, touches
 * and alerts, and checks what reaches the track and the grid. The fixture gives each test a fresh
 * page in a navigation stack with a small patched track. Alerts go to a fake presenter, where a
 * test reads the last one and taps a button by its index. Appearance calls are made by hand, and a
 * test that changes the track's type repeats viewWillAppear() so that the page takes the change
 * in.
 */
#include "DoNothingTestScreens.h"
#include "InstantAnimations.h"
#include "PostRecorder.h"
#include "TestHome.h"
#include "patch/OutputChannelsSaveViewSubController.h"
#include "patch/OutputChannelsViewSubController.h"
#include "patch/grid/GridView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/Touch.h"
#include "show/KVDMXChannel.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SettingsKeys.h"

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>

namespace {
// The channel map page of one custom layout track patched on channels 1 to 3, on screen.
class ChannelMapPageTest : public ::testing::Test {
protected:
    // Declared first, so it is in place before the page is built and goes away after it.
    InstantAnimations instantAnimations_;

    void SetUp() override
    {
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
        UserDefaults::standard().setBool(SettingsKey::NodeOutputEnabled, true);
        track_->setFixtureType(QTXOstrellaOutTrack::Intensity);
        // Channel numbers start at 1 and the records at index 0.
        for (int channel = 1; channel <= 3; ++channel)
            (*track_->channels())[size_t(channel - 1)]->setType(KVDMXChannel::Power);
        track_->setChannelStart(1);
        track_->setChannelEnd(3);
        // The track goes in before the view is loaded and before viewWillAppear(), so the page has
        // its patch when it first fills its controls.
        page_->setRepresentedObject(track_);
        stack_.view();
        page_->viewWillAppear(false);
    }

    // The order of these members matters: they are built from top to bottom, the page takes
    // alertScreen_ and the stack takes the page. Destruction runs the other way, so the stack goes
    // before the page's last owner.
    NoAlertScreen alertScreen_;
    FakeAlertPresenter alerts_;
    TrackPtr track_ = std::make_shared<QTXOstrellaOutTrack>();
    std::shared_ptr<OutputChannelsViewSubController> page_
        = std::make_shared<OutputChannelsViewSubController>(alertScreen_);
    NavigationController stack_{page_};
};
} // namespace

TEST_F(ChannelMapPageTest, PagesAndWipesMoveTheGridAndTheTracksStartChannel)
{
    using Page = OutputChannelsViewSubController;
    // A page is 30 channels. 481 + 30 is 511 exactly; 482 would give 512 and is held at 511.
    // Backward, 31 reaches 1 and 30 would reach 0, so it is held at 1.
    const struct {
        int start;
        void (Page::*step)();
        int expected;
    } cases[] = {
        {481, &Page::pageForward, 511},
        {482, &Page::pageForward, 511},
        {511, &Page::pageForward, 511},
        {45, &Page::pageBackward, 15},
        {31, &Page::pageBackward, 1},
        {30, &Page::pageBackward, 1},
    };
    for (const auto& c : cases) {
        page_->gridView()->setStartChannel(c.start);
        (page_.get()->*c.step)();
        EXPECT_EQ(page_->gridView()->startChannel(), c.expected) << c.start;
        // The grid and the track each hold a start channel, and paging must keep them equal.
        EXPECT_EQ(track_->startChannel(), c.expected) << c.start;
    }
    page_->gridView()->setStartChannel(1);
    // At channel 1 a wipe to the left has nowhere to go; a wipe to the right moves by one channel,
    // not by a page.
    page_->touchStripWipedLeft(nullptr);
    EXPECT_EQ(page_->gridView()->startChannel(), 1);
    page_->touchStripWipedRight(nullptr);
    EXPECT_EQ(track_->startChannel(), 2);
}

TEST_F(ChannelMapPageTest, OffsetAndMultiplyChecksItsFieldsAndReplicatesThePatch)
{
    page_->offsetMultiply();
    ASSERT_TRUE(page_->isOffsetMultiplyShowing());
    TextField* start = page_->startChannelField();
    // Text longer than three characters is refused and cut: "1234" leaves "123", which would be in
    // range but still has to be confirmed. A refused value of three characters or fewer stays as
    // typed.
    const struct {
        const char* typed;
        bool accepted;
        const char* kept;
    } cases[]
        = {{"0", false, "0"}, {"513", false, "513"}, {"", false, ""}, {"1234", false, "123"}, {"512", true, "512"}};
    for (const auto& c : cases) {
        start->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(page_->textFieldShouldReturn(start), c.accepted) << c.typed;
        EXPECT_EQ(start->text(), c.kept) << c.typed;
        // The alert is checked for refused values alone, because after an accepted one the last
        // alert is still that of an earlier case.
        if (!c.accepted) {
            EXPECT_EQ(alerts_.lastAlert()->message(), "Must be between 1 and 512") << c.typed;
        }
    }

    // The patch is three channels long, so two copies from 40 fill 40 to 42 and 43 to 45.
    start->setText("40");
    page_->numFixturesField()->setText("2");
    page_->okAction();
    EXPECT_FALSE(page_->isOffsetMultiplyShowing());
    EXPECT_EQ(std::pair(track_->channelStart(), track_->channelEnd()), std::pair(std::optional(40), std::optional(45)));
    EXPECT_EQ(page_->gridView()->startChannel(), 40) << "the grid follows the patch off its page";
    // Index 44 is channel 45, the last channel of the second copy.
    EXPECT_EQ((*page_->gridView()->content())[44]->type(), KVDMXChannel::Power)
        << "the grid shows the track's channels";
}

TEST_F(ChannelMapPageTest, TheTypeRowEndsInItsDrawnChevron)
{
    const auto images = page_->view()->findChildren<ImageView*>();
    // The chevron is picked out by its exact place in the row, so moving it in the layout means
    // changing this rectangle as well.
    const auto chevron = std::find_if(
        images.begin(), images.end(), [](ImageView* image) { return image->geometry() == QRect(278, 14, 8, 15); });
    ASSERT_NE(chevron, images.end());
    // Checked before the pixels, since a missing image could otherwise match another missing one.
    EXPECT_FALSE((*chevron)->image().isNull());
    EXPECT_EQ((*chevron)->image().pixels(), Image::named(QStringLiteral("disclosure.png")).pixels());
}

TEST_F(ChannelMapPageTest, ClearAsksFirstAndTheGridTapsFollowTheTrackType)
{
    PostRecorder changed(NotificationName::OutputDataDidChange);
    page_->action();
    page_->clearChannels();
    // Button 0 cancels and button 1 confirms.
    FakeAlertPresenter::tap(alerts_.lastAlert(), 0);
    EXPECT_EQ(track_->channelEnd(), 3) << "Cancel clears nothing";
    EXPECT_FALSE(page_->isActionMenuShowing());
    // One change post has gone out by now, although the patch is untouched.
    EXPECT_EQ(changed.posts.size(), 1u);
    page_->clearChannels();
    FakeAlertPresenter::tap(alerts_.lastAlert(), 1);
    // A cleared track has the range 1 to 1, not an empty one.
    EXPECT_EQ(std::pair(track_->channelStart(), track_->channelEnd()), std::pair(std::optional(1), std::optional(1)));
    EXPECT_EQ((*track_->channels())[0]->type(), KVDMXChannel::None);

    GridView* grid = page_->gridView();
    // Created after the clear, so it records just what the taps below post.
    PostRecorder dirty(NotificationName::MarkCueDataDirty);
    const QPointF firstBox = grid->gridGeometry().boxForChannel(1).center();
    // A tap is a touch that begins and ends at the same point, the middle of channel 1's box. The
    // point is worked out once and holds while the grid starts at channel 1.
    const auto tap = [grid, firstBox] {
        grid->touchesBegan({Touch::at(grid, firstBox)});
        grid->touchesEnded({Touch::at(grid, firstBox)});
    };
    tap();
    EXPECT_EQ((*track_->channels())[0]->type(), KVDMXChannel::Power) << "a custom layout cycles";
    EXPECT_EQ(track_->channelEnd(), 1);
    track_->setFixtureType(QTXOstrellaOutTrack::SoundControl);
    page_->viewWillAppear(false);
    tap();
    // On a custom layout a second tap would have stepped from Power to ReversePower, so an
    // unchanged Power shows that the tap was ignored.
    EXPECT_EQ((*track_->channels())[0]->type(), KVDMXChannel::Power) << "a sound control track changes nothing";
    // This covers both taps: the one that changed a type did not mark the cue data dirty either.
    EXPECT_TRUE(dirty.posts.empty());
}

TEST_F(ChannelMapPageTest, SaveGoesThroughTheSavePanelAndComesBack)
{
    track_->setFixtureType(QTXOstrellaOutTrack::ColorChanger);
    track_->setColorModeType(1);
    page_->viewWillAppear(false);
    EXPECT_EQ(page_->typeLabel()->text(), "Color Changer (CMY)");

    page_->showSave();
    OutputChannelsSaveViewSubController* panel = page_->saveViewController();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(stack_.topViewController(), panel);
    // The panel's appearance calls are made by hand here, before its field is filled in.
    panel->viewWillAppear(false);
    panel->viewDidAppear(false);
    panel->textField()->setText("Map");
    panel->save();
    EXPECT_EQ(stack_.topViewController(), page_.get());
    // The page has let go of the panel, so the panel pointer must not be used from here on.
    EXPECT_EQ(page_->saveViewController(), nullptr);
    // Lets events queued by the save run while the page and its stack still exist.
    QCoreApplication::processEvents();
}

TEST_F(ChannelMapPageTest, TheDoneKeyCommitsThePanelFieldBeingTyped)
{
    QWidget* window = stack_.view();
    window->show();
    window->activateWindow();
    // Keyboard focus needs an active window, so the test stops here if the platform does not give
    // it one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    page_->offsetMultiply();
    Button* done = page_->numPadDoneButton();
    EXPECT_FALSE(done->isVisible());
    page_->endKeyboardInput();
    EXPECT_EQ(alerts_.lastAlert(), nullptr) << "nothing is typed: the key does nothing";

    TextField* start = page_->startChannelField();
    start->becomeFirstResponder();
    ASSERT_TRUE(done->isVisible()) << "the Done key shows while a panel field is typed";
    // Too long on purpose: the Done key must run the same check as the return key, cutting the
    // text and raising the alert.
    start->setText("1234");
    QTest::mouseClick(done, Qt::LeftButton);
    ASSERT_NE(alerts_.lastAlert(), nullptr);
    EXPECT_EQ(alerts_.lastAlert()->title(), "Invalid Value");
    EXPECT_EQ(start->text(), "123");
    EXPECT_TRUE(start->isEditing()) << "a refused value keeps the field open";

    // Editing moves to the other field, whose text is "1". Done then commits that field and closes
    // it, which hides the key as well.
    page_->numFixturesField()->becomeFirstResponder();
    QTest::mouseClick(done, Qt::LeftButton);
    EXPECT_FALSE(page_->numFixturesField()->isEditing()) << "\"1\" is accepted";
    EXPECT_FALSE(done->isVisible());
    window->hide();
}

TEST_F(ChannelMapPageTest, ShakingAsksToClear)
{
    // A shake asks the same question as the clear action, and nothing is cleared until button 1 is
    // tapped.
    page_->shake();
    ASSERT_NE(alerts_.lastAlert(), nullptr);
    EXPECT_EQ(alerts_.lastAlert()->title(), "Confirm Clear");
    FakeAlertPresenter::tap(alerts_.lastAlert(), 1);
    EXPECT_EQ(track_->channelEnd(), 1);
    EXPECT_EQ((*track_->channels())[0]->type(), KVDMXChannel::None);
}
