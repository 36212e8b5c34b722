/*
 * Drives a cue grid and a page control directly, without a console around them. The first test
 * hands the page control to the grid's changePage and steps a manual clock through the scroll that
 * follows, recording the page control notifications posted on the way. The second grabs pictures
 * of a page control that is changed after it was drawn and compares them with one newly built in
 * the same state.
 */
#include "shell/CuePagesGrid.h"

#include "PostRecorder.h"
#include "ShowFixtures.h"
#include "platform/uikit/ManualScreenTime.h"
#include "shell/PageControl.h"
#include "show/NotificationNames.h"
#include "widgets/QTXScrollView.h"

#include <gtest/gtest.h>
#include <memory>

// The page control turning the cue pages: the pages its scroll passes do not move it back.
namespace {
constexpr int kPageWidth = 768;
constexpr int kCues = 40; // four pages of twelve

TEST(CuePagesGridTest, ThePageControlScrollIsNotTurnedBackByThePagesItPasses)
{
    CueList cues;
    for (int i = 0; i < kCues; ++i)
        cues.push_back(ShowFixtures::cue(QStringLiteral("Cue %1").arg(i + 1)));
    CuePagesGrid grid(QRect(0, 0, kPageWidth, 340));
    grid.setItems(cues);
    ASSERT_EQ(grid.numberOfTotalPages(), 4);
    PageControl pageControl(QRect(0, 0, 200, 20));
    pageControl.setNumberOfPages(4);
    // Pages count from 0, so 3 is the last of the four. At 768 points a page the scroll has to end
    // at 2304.
    pageControl.setCurrentPage(3);

    // Both stand before changePage, so that the scroll runs on this clock and its posts are
    // recorded from the start.
    ManualScreenTime time;
    PostRecorder pageControlUpdates(NotificationName::UpdateCueScenePageControl);
    grid.changePage(&pageControl);
    EXPECT_TRUE(grid.pageControlUsed());
    time.advance(0.15);
    EXPECT_GT(grid.contentOffsetX(), 0.0) << "the scroll is under way";
    EXPECT_TRUE(pageControlUpdates.posts.empty()) << "no page passed reaches the page control";
    // In mid-scroll the grid already answers with the page it is heading for, not the one under
    // its offset.
    EXPECT_EQ(grid.currentPage(), 3);

    time.advance(1.0);
    EXPECT_EQ(grid.contentOffsetX(), 3.0 * kPageWidth);
    EXPECT_FALSE(grid.pageControlUsed()) << "cleared when the scroll arrives";
    EXPECT_TRUE(pageControlUpdates.posts.empty());

    // An offset of 768 is one page width, hence page 1. With pageControlUsed cleared, this scroll
    // sets the page and posts once.
    grid.contentView()->setContentOffset(QPoint(kPageWidth, 0));
    EXPECT_EQ(grid.currentPage(), 1) << "a later scroll moves the page again";
    EXPECT_EQ(pageControlUpdates.posts.size(), 1u);
}

// The dots, kept drawn between changes, show each change as a page control drawn afresh does.
TEST(CuePagesGridTest, ThePageDotsShowEachChangeAsDrawnAfresh)
{
    const struct {
        const char* name;
        int pages;
        int current;
    } changes[] = {{"next page", 4, 2}, {"more pages", 6, 1}, {"fewer pages", 2, 1}, {"a page beyond the count", 4, 7}};
    // Both sides of a comparison get one pixel format, since QImage's equality takes the format
    // into account.
    const auto grabbed = [](PageControl& control) {
        return control.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const auto made = [](int pages, int current) {
        auto control = std::make_unique<PageControl>(QRect(0, 0, 200, 20));
        control->setNumberOfPages(pages);
        control->setCurrentPage(current);
        return control;
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        const auto control = made(4, 1);
        // The grab makes the control draw its starting state, so there are old dots to replace
        // when the change comes.
        const QImage before = grabbed(*control);
        control->setNumberOfPages(change.pages);
        // The count goes in before the page, as in made, so page 7 meets a count of 4 in both
        // controls.
        control->setCurrentPage(change.current);
        const QImage after = grabbed(*control);
        EXPECT_NE(after, before);
        EXPECT_EQ(after, grabbed(*made(change.pages, change.current)));
    }
}
} // namespace
