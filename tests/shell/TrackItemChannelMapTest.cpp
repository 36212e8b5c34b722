/*
 * Checks a strip controller against a real PatchChannelMapHost without launching a console. Tracks
 * are built by hand and given to the controller as its represented item, and its actions are then
 * fired through a test access object. Results are read back from the navigation stack for the
 * page, from the host's modal for the browser, and from the track and the page's grid for a moved
 * patch. Posts recorded around Next show who is told of a change.
 */
#include "InstantAnimations.h"
#include "OutputItemViewSubControllerTestAccess.h"
#include "PostRecorder.h"
#include "ShowFixtures.h"
#include "core/ControllerState.h"
#include "patch/ChannelPatch.h"
#include "patch/FixtureBrowserPresenter.h"
#include "patch/OutputChannelsOpenViewSubController.h"
#include "patch/OutputChannelsViewSubController.h"
#include "patch/grid/GridView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/View.h"
#include "shell/PatchChannelMapHost.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"

#include <gtest/gtest.h>

// The track strip's channel map page, fixture open modal and Next, reached through the patch
// editor's host as the window builds it, with the strip standing in a navigation stack.
namespace {
// Channel numbers count from 1 and the list from 0, so trackTyped(10, 12) types entries 9 to 11.
// With last below first, as in (1, 0), the loop never runs and the track keeps no typed channel.
TrackPtr trackTyped(int first, int last)
{
    auto track = std::make_shared<QTXOstrellaOutTrack>();
    for (int channel = first; channel <= last; ++channel)
        (*track->channels())[size_t(channel - 1)]->setType(KVDMXChannel::Power);
    ChannelPatch::updateChannelCount(*track);
    return track;
}

class TrackItemChannelMapTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. The host takes the window, the
    // alerts and the state, and the stack and the access take the item, so each of those has to be
    // declared first.
    InstantAnimations instantAnimations_;
    View window{nullptr};
    ShowFixtures::RecordedAlerts alerts;
    ControllerState state;
    PatchChannelMapHost host{window, alerts, state};
    std::shared_ptr<OutputItemViewSubController> item = std::make_shared<OutputItemViewSubController>();
    NavigationController stack{item};
    const OutputItemViewSubControllerTestAccess access{*item};

    TrackItemChannelMapTest() { item->setChannelMapHost(&host); }

    // The cast is unchecked: it holds as long as the item's channel map controller is this page
    // type. Before the first editChannels the result is null.
    OutputChannelsViewSubController* page() const
    {
        return static_cast<OutputChannelsViewSubController*>(access.channelsViewController());
    }
    void postFixtureChosen()
    {
        NotificationCenter::defaultCenter().post(
            NotificationName::FixturePresetNeedsReading, QStringLiteral("/fixtures/a.fixture"));
    }
};

TEST_F(TrackItemChannelMapTest, EditChannelsPushesOnePageGivenTheShownTrackEachTime)
{
    const TrackPtr first = trackTyped(1, 3);
    const TrackPtr second = trackTyped(10, 12);
    item->setRepresentedItem(first);
    access.editChannels();
    OutputChannelsViewSubController* made = page();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(stack.topViewController(), made);
    EXPECT_EQ(made->representedObject(), first);

    // Popping takes the page off the stack but the item keeps it, so the second editChannels can
    // push the same object with the new track. The final size of 2 is the item plus one page.
    stack.popViewController(false);
    item->setRepresentedItem(second);
    access.editChannels();
    EXPECT_EQ(page(), made);
    EXPECT_EQ(stack.topViewController(), made);
    EXPECT_EQ(made->representedObject(), second);
    EXPECT_EQ(stack.viewControllers().size(), 2u);
}

// This item has a host and a track like the fixture's own, so the lack of a navigation stack is
// the one thing that can stop it.
TEST_F(TrackItemChannelMapTest, WithoutANavigationStackNothingOpens)
{
    auto alone = std::make_shared<OutputItemViewSubController>();
    const OutputItemViewSubControllerTestAccess aloneAccess(*alone);
    alone->setChannelMapHost(&host);
    alone->setRepresentedItem(trackTyped(1, 3));
    aloneAccess.editChannels();
    aloneAccess.showOpen();
    EXPECT_EQ(aloneAccess.channelsViewController(), nullptr);
    EXPECT_FALSE(host.modal().isPresenting());
}

TEST_F(TrackItemChannelMapTest, OpenModalShowsTheBrowserUntilCancelOrAChosenFixture)
{
    access.showOpen();
    NavigationController* modal = access.openViewModalController();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(host.modal().presented(), modal);
    auto* browser = dynamic_cast<OutputChannelsOpenViewSubController*>(modal->topViewController());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->title(), QStringLiteral("Open"));
    EXPECT_EQ(state.addFixtureMode, FixtureBrowserPresenter::LoadIntoTrack);
    BarButtonItem* cancel = browser->navigationItem().leftBarButtonItem();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->title(), QStringLiteral("Cancel"));
    EXPECT_EQ(cancel->style(), BarButtonItem::Style::Plain);

    cancel->trigger();
    EXPECT_FALSE(host.modal().isPresenting());
    // No longer listening: a fixture chosen elsewhere leaves another modal alone.
    auto other = std::make_shared<ViewController>();
    host.modal().present(other, ModalHost::Style::FormSheet, false);
    postFixtureChosen();
    EXPECT_EQ(host.modal().presented(), other.get());
    host.modal().dismiss(false);

    // Opened again: the same browser and stack, one Cancel, closed by a chosen fixture.
    access.showOpen();
    EXPECT_EQ(access.openViewModalController(), modal);
    EXPECT_EQ(modal->topViewController(), browser);
    EXPECT_EQ(browser->navigationItem().leftBarButtonItem(), cancel);
    EXPECT_EQ(host.modal().presented(), modal);
    postFixtureChosen();
    EXPECT_FALSE(host.modal().isPresenting());
    // Finishing once more after the fixture post has already closed the modal must change nothing.
    access.finishOpen();
    EXPECT_FALSE(host.modal().isPresenting());
}

TEST_F(TrackItemChannelMapTest, NextMovesThePatchByItsLengthShowingItOnThePageGridUnscrolled)
{
    // The start and end are those expected after Next. The span moves on by its own length: 100 to
    // 199 is 100 channels and lands on 200 to 299. 509 to 511 would land on 512 to 514 and keeps
    // just 512, while 510 to 512 would begin at 513, so nothing is left and both ends read 0.
    const struct {
        const char* name;
        int first, last;
        bool moves;
        int start, end;
    } cases[] = {
        {"one span on", 1, 3, true, 4, 6},
        {"past the page, the grid stays", 100, 199, true, 200, 299},
        {"cut at the last channel", 509, 511, true, 512, 512},
        {"wholly past the last channel", 510, 512, true, 0, 0},
        {"nothing typed", 1, 0, false, 1, 1},
    };
    for (const auto& c : cases) {
        const TrackPtr track = trackTyped(c.first, c.last);
        if (!c.moves) {
            track->setChannelStart(1);
            track->setChannelEnd(1);
        }
        item->setRepresentedItem(track);
        // Opening and popping at once creates the page and gives it the track, so Next is tested
        // with the page off the stack.
        access.editChannels();
        stack.popViewController(false);
        GridView* grid = page()->gridView();
        grid->setStartChannel(1);
        // Kept to tell whether Next swaps the track's channel list for another one or leaves it in
        // place.
        const auto before = track->channels();
        const auto shownBefore = grid->content();
        // The recorders start after the set-up, so posts made by editChannels are not counted.
        PostRecorder changed(NotificationName::OutputDataDidChange);
        PostRecorder selectedDirty(NotificationName::MarkSelectedEditableCueDirty);
        PostRecorder cueDirty(NotificationName::MarkCueDataDirty);

        access.nextAction();

        EXPECT_EQ(track->channelStart().value_or(-1), c.start) << c.name;
        EXPECT_EQ(track->channelEnd().value_or(-1), c.end) << c.name;
        EXPECT_EQ(track->channels() != before, c.moves) << c.name;
        EXPECT_EQ(grid->content(), c.moves ? track->channels() : shownBefore) << c.name;
        EXPECT_EQ(grid->startChannel(), 1) << c.name;
        EXPECT_EQ(changed.posts.size(), c.moves ? 1u : 0u) << c.name;
        EXPECT_EQ(selectedDirty.posts.size(), c.moves ? 1u : 0u) << c.name;
        EXPECT_TRUE(cueDirty.posts.empty()) << c.name;
    }
}
} // namespace
