/*
 * Checks a paged grid of cue pads: page building, touches, reordering by drag, and which pixels
 * get repainted. The fixture shares its cue list with the grid by address, so a drag reorders the
 * very list the tests read. Touches are sent straight to pads and buttons, while holds and pauses
 * run on a clock that tests advance by hand. Results are read from the cues, the pad positions,
 * the recorded notifications and the painted pixels. After a change to the list, or a drop, the
 * grid has to be told or its queued events delivered before it is examined.
 */
#include "cues/CueSceneView.h"

#include "InstantAnimations.h"
#include "PaintCounter.h"
#include "PostRecorder.h"
#include "TreePaints.h"
#include "cues/CueCursorView.h"
#include "cues/CueSceneDetailView.h"
#include "cues/PagedView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "remote/RemoteNotifications.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "widgets/CueActivateButton.h"
#include "widgets/CueNameButton.h"
#include "widgets/QTXScrollView.h"

#include <QCoreApplication>

#include <algorithm>
#include <gtest/gtest.h>

namespace {
// Two rows of six pads, as in portrait.
const QRect kGridFrame(0, 0, 6 * 128, 340);
// Both points are in the pad's own coordinates. Pads are 128 wide, so x = 64 is the middle; the
// second point is low enough to hit the name instead of the touch pad.
const QPointF kPadCentre(64, 70);
const QPointF kNamePoint(64, 126);

// The grid keeps a pointer to `cues`, so the list is declared before it and destroyed after it.
// The manual clock also precedes the grid and so exists for the whole of its life.
class CueSceneViewTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;

    // Can be called again to add more: numbering goes on from the list's size, so 22 cues added to
    // 8 are named "Cue 9" to "Cue 30". The grid gets the list's address for editing as well as the
    // items to show, and is then reloaded.
    void addCues(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto cue = std::make_shared<QTXOstrellaCue>();
            cue->setName(QStringLiteral("Cue %1").arg(cues.size() + 1));
            cues.push_back(cue);
        }
        grid.setEditableItems(&cues);
        grid.setItems(cues);
        grid.reloadCurrentPages();
    }
    // Looks the pad up by the cue that now stands at the index. After a reorder the same index can
    // therefore give a different pad.
    CueSceneDetailView* padOf(int index) { return grid.detailViewForItem(cues[size_t(index)]); }
    std::vector<QString> order() const
    {
        std::vector<QString> names;
        for (const CuePtr& cue : cues)
            names.push_back(cue->name().value_or(QString()));
        return names;
    }
    // Sorted so that the comparisons do not depend on the order in which the grid holds its pages.
    std::vector<int> builtPages() const
    {
        std::vector<int> pages;
        for (const auto& page : grid.pageViews())
            pages.push_back(page->page());
        std::sort(pages.begin(), pages.end());
        return pages;
    }
    // Delivers the events already queued, which lets posted follow-up work finish without a
    // running event loop.
    static void settle() { QCoreApplication::sendPostedEvents(); }

    ManualScreenTime time;
    CueList cues;
    CueSceneView grid{kGridFrame};
};

TEST_F(CueSceneViewTest, AnEmptyShowHasOnePageOfEmptyPadsAndTheNoCuesLabel)
{
    grid.setItems(cues);
    EXPECT_EQ(grid.numberOfTotalPages(), 1);
    ASSERT_NE(grid.noCuesLabel(), nullptr);
    EXPECT_EQ(grid.noCuesLabel()->text(), "No Cues");
    // The label is centred in the 768 by 340 grid: (768 - 130) / 2 = 319 and (340 - 36) / 2 = 152.
    EXPECT_EQ(grid.noCuesLabel()->geometry(), QRect(319, 152, 130, 36));
    for (const auto& page : grid.pageViews()) {
        const auto pads = page->findChildren<CueSceneDetailView*>(Qt::FindDirectChildrenOnly);
        // Even without cues a page has its full 6 * 2 = 12 pads. They are unloaded and draw no
        // background.
        EXPECT_EQ(pads.size(), 12);
        for (const CueSceneDetailView* pad : pads) {
            EXPECT_FALSE(pad->cueLoaded());
            EXPECT_FALSE(pad->showsBackground());
        }
    }

    // The flag keeps setItems() from adding a label, and removeZeroCuesLabel() takes off the one
    // already there.
    grid.setAvoidAddingZeroCuesLabel(true);
    grid.removeZeroCuesLabel();
    grid.setItems(cues);
    EXPECT_EQ(grid.noCuesLabel(), nullptr);
}

TEST_F(CueSceneViewTest, PadsAreNumberedInCueOrderAndANewCueOnAFullPageOpensTheNextAtOnce)
{
    addCues(12);
    EXPECT_EQ(grid.numberOfTotalPages(), 1);
    // Titles count from one, so index 7 reads "8". It is the second pad of the second row: x = 1 *
    // 128, and y = 168 against 12 for the first row.
    EXPECT_EQ(padOf(7)->touchPad()->currentTitle(), "8");
    EXPECT_EQ(padOf(7)->frame().topLeft(), QPoint(128, 168));

    auto added = std::make_shared<QTXOstrellaCue>();
    // The cue goes into the shared list before the grid hears of it. As the 13th cue it has index
    // 12, which is slot 0 of page 1, and the grid scrolls one width of 768 to show it.
    cues.push_back(added);
    grid.addItem(added);
    EXPECT_EQ(grid.numberOfTotalPages(), 2);
    EXPECT_EQ(grid.currentPage(), 1);
    EXPECT_EQ(grid.contentOffsetX(), 768);
    CueSceneDetailView* pad = grid.detailViewForItem(added);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->touchPad()->currentTitle(), "13");
    // A pad's frame is relative to its page, so the first slot of the second page is at (0, 12)
    // again and not at x = 768.
    EXPECT_EQ(pad->frame().topLeft(), QPoint(0, 12));
}

TEST_F(CueSceneViewTest, OnlyTheCurrentPageAndItsNeighboursStayBuiltOnceScrollingRests)
{
    addCues(60);
    EXPECT_EQ(grid.numberOfTotalPages(), 5);
    PostRecorder pageChanges{NotificationName::UpdateCueScenePageControl};
    // Jumping to page 3 builds its neighbours 2 and 4, while 0 and 1 are still there from the
    // start. Pages are not dropped during the scroll; unloadPages() does that and keeps the
    // current page and one on either side.
    grid.contentView()->setContentOffset(QPoint(768 * 3, 0));
    EXPECT_EQ(grid.currentPage(), 3);
    EXPECT_FALSE(pageChanges.posts.empty());
    EXPECT_EQ(builtPages(), (std::vector<int>{0, 1, 2, 3, 4}));
    grid.unloadPages();
    EXPECT_EQ(builtPages(), (std::vector<int>{2, 3, 4}));
    grid.loadScrollViewWithPage(7); // past the last page: ignored
    EXPECT_EQ(builtPages(), (std::vector<int>{2, 3, 4}));
}

TEST_F(CueSceneViewTest, TheTouchPadSwitchesTheCueAtTouchDownAndRecallsIt)
{
    addCues(2);
    PostRecorder recalls{NotificationName::LoadCueSceneFromOutputController};
    CueActivateButton* button = padOf(1)->touchPad();
    // The recall is counted before the touch ends, which shows that touch down triggers it.
    button->touchesBegan({Touch::at(button, QPointF(10, 10))});
    ASSERT_EQ(recalls.posts.size(), 1u);
    EXPECT_EQ(std::any_cast<CuePtr>(recalls.posts[0].object), cues[1]);
    EXPECT_TRUE(cues[1]->isActive());
    EXPECT_TRUE(padOf(1)->isActive());
    button->touchesEnded({Touch::at(button, QPointF(10, 10))});
    // A second touch switches the cue off but posts a recall all the same, so the count rises to
    // 2.
    button->touchesBegan({Touch::at(button, QPointF(10, 10))});
    EXPECT_FALSE(cues[1]->isActive());
    EXPECT_EQ(recalls.posts.size(), 2u);
}

TEST_F(CueSceneViewTest, ANameTapOpensTheDetailAndAHoldTheMenuWithoutTheDetail)
{
    addCues(1);
    CueSceneDetailView* pad = padOf(0);
    PostRecorder details{NotificationName::ViewCueSceneDetail};
    PostRecorder menus{CueNameButton::launchMenuForCueSceneNotification};
    PostRecorder recalls{NotificationName::LoadCueSceneFromOutputController};
    const Touch touch = Touch::at(pad, kNamePoint);

    pad->touchesBegan({touch});
    // 0.4 s stays below the hold time and 0.6 s goes past it. The first touch therefore counts as
    // a tap when it ends, while the second opens the menu with the finger still down.
    time.advance(0.4);
    pad->touchesEnded({touch});
    EXPECT_EQ(details.posts.size(), 1u);
    EXPECT_TRUE(menus.posts.empty());
    EXPECT_TRUE(recalls.posts.empty()) << "the name never switches the cue";
    EXPECT_FALSE(cues[0]->isActive());

    pad->touchesBegan({touch});
    time.advance(0.6);
    EXPECT_EQ(menus.posts.size(), 1u);
    pad->touchesEnded({touch});
    // The count is still the 1 from the earlier tap: once a hold has opened the menu, lifting the
    // finger must not open the detail too.
    EXPECT_EQ(details.posts.size(), 1u);
}

TEST_F(CueSceneViewTest, InLearnModeATouchOpensTheLearnPopUpOnly)
{
    addCues(1);
    grid.setIsInLearnInputControlMode(true);
    PostRecorder learn{NotificationName::InputControlLearnPopupShouldOpen};
    PostRecorder recalls{NotificationName::LoadCueSceneFromOutputController};
    CueSceneDetailView* pad = padOf(0);
    // The button takes no touches in this mode, so the touch goes to the pad itself and cannot
    // switch the cue.
    EXPECT_FALSE(pad->touchPad()->isUserInteractionEnabled());
    pad->touchesBegan({Touch::at(pad, kPadCentre)});
    // A long wait with the finger down must not add a second pop-up request.
    time.advance(1.0);
    EXPECT_EQ(learn.posts.size(), 1u);
    EXPECT_TRUE(recalls.posts.empty());
}

class CueSceneViewDragTest : public CueSceneViewTest {
protected:
    void SetUp() override
    {
        CueSceneViewTest::SetUp();
        // Eight cues leave four empty slots on the single page, which the drag past the last cue
        // needs.
        addCues(8);
        grid.setIsInEditMode(true);
    }
    // Holds the pad until it lifts and drags it so that its top-left corner stands at `to`
    // in the grid.
    void drag(CueSceneDetailView* pad, const QPoint& to, bool drop = true)
    {
        // The pad is held at its centre, so the finger goes to the wanted corner plus kPadCentre:
        // for the corner (128, 12) it stands at (192, 82) in the grid. The clock has to reach the
        // hold time before the move, or the pad would not lift.
        const Touch down = Touch::at(pad, kPadCentre);
        pad->touchesBegan({down});
        time.advance(CueSceneDetailView::kHoldTime);
        ASSERT_TRUE(pad->isDragged());
        const Touch moved = down.movedTo(&grid, QPointF(to) + kPadCentre);
        pad->touchesMoved({moved});
        if (drop) {
            pad->touchesEnded({moved});
            settle();
        }
    }
};

TEST_F(CueSceneViewDragTest, DraggingTheFifthPadOntoTheSecondSlotMovesTheCuesBetween)
{
    PostRecorder started{CueSceneDetailView::kStartedReorderingNotification};
    // The finger stays down here, so the new order is seen before the drop: the list already
    // changes during the drag.
    drag(padOf(4), QPoint(128, 12), false);
    EXPECT_EQ(started.posts.size(), 1u);
    EXPECT_TRUE(grid.currentlyDragging());
    EXPECT_EQ(order(), (std::vector<QString>{"Cue 1", "Cue 5", "Cue 2", "Cue 3", "Cue 4", "Cue 6", "Cue 7", "Cue 8"}));
    EXPECT_EQ(padOf(2)->frame().topLeft(), QPoint(2 * 128, 12)); // "Cue 2" slid one slot right

    // The fifth cue now has index 1, so padOf(1) is the pad being held, and it receives the end of
    // the touch that lifted it. Its number is checked after the drop.
    padOf(1)->touchesEnded({Touch::at(padOf(1), kPadCentre)});
    settle();
    EXPECT_FALSE(grid.currentlyDragging());
    EXPECT_EQ(padOf(1)->touchPad()->currentTitle(), "2");
    EXPECT_EQ(padOf(1)->representedItem()->name(), "Cue 5");
}

TEST_F(CueSceneViewDragTest, ADragPastTheLastCueLeavesTheOrderUnchanged)
{
    // The corner (640, 168) belongs to column 5 of the second row, slot 11, while the last cue is
    // in slot 7.
    drag(padOf(0), QPoint(5 * 128, 168));
    EXPECT_EQ(order(), (std::vector<QString>{"Cue 1", "Cue 2", "Cue 3", "Cue 4", "Cue 5", "Cue 6", "Cue 7", "Cue 8"}));
}

// Three pages: the right edge zone flips one page at once, then none until 1.4 s have passed,
// and never past the last page; the drop puts the cue on the page reached.
TEST_F(CueSceneViewDragTest, APadDraggedIntoTheEdgeZoneFlipsPagesWithAPauseAndDropsThere)
{
    // Makes 30 cues, which fill pages of 12, 12 and 6.
    addCues(22);
    grid.setIsInEditMode(true);
    CueSceneDetailView* pad = padOf(0);
    const Touch down = Touch::at(pad, kPadCentre);
    pad->touchesBegan({down});
    time.advance(CueSceneDetailView::kHoldTime);
    ASSERT_TRUE(pad->isDragged());
    // The positions are in the grid's coordinates, not the page's, so the finger stays at the same
    // place on screen while pages turn beneath it.
    const auto moveTo = [&](double x) {
        pad->touchesMoved({down.movedTo(&grid, QPointF(x, 12) + kPadCentre)});
        settle();
    };
    // Puts the pad's left edge 10 pixels beyond the start of the strip, kFlipZone wide, along the
    // grid's right side.
    const double inEdgeZone = kGridFrame.width() - CueSceneDetailView::kFlipZone + 10;
    moveTo(inEdgeZone);
    EXPECT_EQ(grid.contentOffsetX(), 768);
    // 1.0 s after the first flip is too early. The further 0.5 s makes 1.5 s, past the pause of
    // 1.4 s. The target shifts by one pixel each time, so that each call is a real move.
    time.advance(1.0);
    moveTo(inEdgeZone + 1);
    EXPECT_EQ(grid.contentOffsetX(), 768) << "no second flip within 1.4 s";
    time.advance(0.5);
    moveTo(inEdgeZone);
    EXPECT_EQ(grid.contentOffsetX(), 2 * 768) << "the next flip after the pause";
    // Two seconds are well past the pause, so it is the end of the pages that holds the grid here,
    // and not the timer.
    time.advance(2.0);
    moveTo(inEdgeZone + 1);
    EXPECT_EQ(grid.contentOffsetX(), 2 * 768) << "the last page flips no further";

    // Leaves the edge zone for slot 1 of page 2, which is index 2 * 12 + 1 = 25. Taking the first
    // cue out moves "Cue 2" to the front, and the total stays at 30.
    moveTo(128);
    pad->touchesEnded({down.movedTo(&grid, QPointF(128, 12) + kPadCentre)});
    settle();
    EXPECT_EQ(order()[25], "Cue 1");
    EXPECT_EQ(order()[0], "Cue 2");
    EXPECT_EQ(order().size(), 30u);
    CueSceneDetailView* dropped = padOf(25);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->frame().topLeft(), QPoint(128, 12));
    EXPECT_EQ(dropped->touchPad()->currentTitle(), "26");
}

TEST_F(CueSceneViewDragTest, AMoveBeforeTheHoldCancelsTheLiftAndADoubleTapNeverLifts)
{
    CueSceneDetailView* pad = padOf(2);
    const Touch down = Touch::at(pad, kPadCentre);
    pad->touchesBegan({down});
    time.advance(0.2);
    // Four pixels of movement before the hold time end the wait for the lift. The later 0.5 s
    // would otherwise have brought the total to 0.7 s with the finger down.
    pad->touchesMoved({down.movedTo(pad, kPadCentre + QPointF(4, 0))});
    time.advance(0.5);
    EXPECT_FALSE(pad->isDragged());
    pad->touchesEnded({down});

    // The tap count of 2 rules out the lift, however long the finger stays.
    pad->touchesBegan({Touch::at(pad, kPadCentre, 2)});
    time.advance(1.0);
    EXPECT_FALSE(pad->isDragged());
}

TEST_F(CueSceneViewDragTest, TheDeleteButtonAsksOnlyInEditMode)
{
    PostRecorder deletes{NotificationName::DeleteFromCueScenes};
    Button* button = padOf(3)->deleteButton();
    EXPECT_FALSE(button->isHidden());
    button->touchesBegan({Touch::at(button, QPointF(5, 5))});
    button->touchesEnded({Touch::at(button, QPointF(5, 5))});
    // The button posts a request that names the cue; the cue itself is still in the list.
    ASSERT_EQ(deletes.posts.size(), 1u);
    EXPECT_EQ(std::any_cast<CuePtr>(deletes.posts[0].object), cues[3]);

    grid.setIsInEditMode(false);
    EXPECT_TRUE(button->isHidden());
    // The touches go straight to the hidden button, past the usual hit testing, so it has to turn
    // them down itself for the count to stay at 1.
    button->touchesBegan({Touch::at(button, QPointF(5, 5))});
    button->touchesEnded({Touch::at(button, QPointF(5, 5))});
    EXPECT_EQ(deletes.posts.size(), 1u);
}

TEST_F(CueSceneViewTest, DeletingTheOnlyCueOfTheLastPageStepsBackAPage)
{
    addCues(13);
    grid.scrollToPage(1, false);
    // The cue is taken from the shared list first, and deleteItem() then brings the grid into line
    // with it; no item is named. The 12 cues left fit on one page, so page 1, which was showing,
    // no longer exists.
    cues.pop_back();
    grid.deleteItem(nullptr, true);
    settle();
    EXPECT_EQ(grid.numberOfTotalPages(), 1);
    EXPECT_EQ(grid.currentPage(), 0);
    EXPECT_EQ(builtPages(), std::vector<int>{0});

    cues.clear();
    // Deleting down to nothing shows the label even with this flag set, unlike setItems(), which
    // respects it.
    grid.setAvoidAddingZeroCuesLabel(true);
    grid.deleteItem(nullptr, true);
    EXPECT_NE(grid.noCuesLabel(), nullptr);
}

// A page already built stays as it is: loading it again, as each page turn does, repaints
// nothing.
TEST_F(CueSceneViewTest, LoadingABuiltPageAgainRepaintsNothing)
{
    // 30 cues make three pages, and with page 1 current its neighbours 0 and 2 are built as well.
    // Each page loaded below therefore already exists.
    addCues(30);
    grid.scrollToPage(1, false);
    grid.show();
    QCoreApplication::processEvents();
    // Starts counting after the first display has been painted, so those paints are not included.
    PaintCounter paints(grid);
    for (int page : {0, 1, 2})
        grid.loadScrollViewWithPage(page);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count(), 0);
    EXPECT_EQ(builtPages(), (std::vector<int>{0, 1, 2}));
}

TEST_F(CueSceneViewTest, TheProgressCursorGrowsWhileACueFadesIn)
{
    addCues(2);
    // The type is changed after the pads were set up, so the pages are reloaded before the cursor
    // is fetched.
    cues[1]->setCueType(QTXOstrellaCue::Frozen);
    grid.reloadCurrentPages();
    CueCursorView* cursor = padOf(1)->cursorView();
    EXPECT_TRUE(cursor->isTemporary());
    EXPECT_TRUE(cursor->isHidden()) << "nothing to show before the fade";
    grid.setCueProgress(cues[0], cues[1], 0.5f);
    EXPECT_EQ(cursor->percentComplete(), 0.5f);
    EXPECT_FALSE(cursor->isHidden());
    // A temporary cursor hides again when the fade is complete, while the bar of a cue loaded into
    // the tracks stays full.
    grid.setCueProgress(nullptr, cues[1], 1.0f);
    EXPECT_TRUE(cursor->isHidden());
}

// The cursor's box stands above the pad's top edge; its bar is 4 pixels high, 4 in from the box.
constexpr QPoint kCursorOffset(26, -7);
// With the inset taken off on both sides, the bar is 77 - 8 = 69 pixels wide and 12 - 8 = 4 high.
constexpr QSize kCursorSize(77, 12);
constexpr int kBarInset = 4;

// As the controller reports a recall of `to`, loaded into the tracks in place of `from`: the
// fade starts at 0 after `from` was shown complete.
void recall(CueSceneView& grid, const CuePtr& from, const CuePtr& to)
{
    // Both cues get their new flags before the single status update, so the pads never see the two
    // loaded together.
    from->setIsActive(false);
    from->setIsTracksetLoaded(false);
    to->setIsActive(true);
    to->setIsTracksetLoaded(true);
    grid.updateButtonStatusForCueScenes();
    grid.setCueProgress(nullptr, from, 1.0f);
    grid.setCueProgress(from, to, 0.0f);
}

// The bar of a cue recorded from the tracks is drawn whole above its pad while the cue is
// loaded into the tracks: growing while it fades in, full once the fade has ended; a pad whose
// cue another recall unloaded shows no bar.
TEST_F(CueSceneViewTest, APadShowsItsWholeBarAboveItWhileItsCueIsLoaded)
{
    addCues(2);
    grid.show();
    // Grabs from the grid and not from the cursor, so a bar that is clipped at the pad's edge or
    // covered by something else shows up as missing pixels.
    const auto cursorPicture = [&](int slot) {
        return grid.grab(QRect(grid.layout().padFrame(slot).topLeft() + kCursorOffset, kCursorSize)).toImage();
    };
    // With two cues, slot 5 is empty. It lies in the same row as the slots compared with it and
    // serves as the picture of a place without a bar.
    const QImage noBar = cursorPicture(5);
    // The white pixels of each row of the bar, and whether the row is grey in the middle of its
    // last quarter (where a bar half done is empty).
    struct Bar {
        std::vector<int> filled;
        std::vector<bool> greyNearTheEnd;
    };
    const auto bar = [&](int slot) {
        const QImage shown = cursorPicture(slot);
        Bar rows;
        for (int y = kBarInset; y < kCursorSize.height() - kBarInset; ++y) {
            int count = 0;
            for (int x = kBarInset; x < kCursorSize.width() - kBarInset; ++x)
                count += shown.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
            rows.filled.push_back(count);
            // The column is 77 * 7 / 8 = 67 in whole numbers. The bar covers columns 4 to 72, and
            // half full it reaches only to column 37, so this pixel still has the empty colour.
            rows.greyNearTheEnd.push_back(shown.pixel(kCursorSize.width() * 7 / 8, y) == qRgb(102, 102, 102));
        }
        return rows;
    };
    const auto filled = [&](int slot) { return bar(slot).filled; };
    const std::vector<int> full(4, kCursorSize.width() - 2 * kBarInset);

    cues[0]->setIsActive(true);
    cues[0]->setIsTracksetLoaded(true);
    grid.updateButtonStatusForCueScenes();
    EXPECT_EQ(filled(0), full) << "loaded, the cue shows a full bar";
    EXPECT_EQ(cursorPicture(1), noBar);

    recall(grid, cues[0], cues[1]);
    grid.setCueProgress(cues[0], cues[1], 0.5f);
    // Half of 69 is 34.5, and 34 whole pixels are filled in each of the four rows.
    EXPECT_EQ(filled(1), std::vector<int>(4, 34)) << "half way through the fade";
    EXPECT_EQ(bar(1).greyNearTheEnd, std::vector<bool>(4, true));
    EXPECT_EQ(cursorPicture(0), noBar) << "the cue faded from is no longer loaded";

    grid.setCueProgress(cues[0], cues[1], 1.0f);
    EXPECT_EQ(filled(1), full) << "the fade has ended";
    EXPECT_EQ(cursorPicture(0), noBar);
}

// A fade step repaints only the strip the cursor's bar moved over, once it moved two pixels or
// reached an end, and between the box's rounded corners nothing under the bar is painted.
TEST_F(CueSceneViewTest, AFadeStepRepaintsOnlyThePixelsTheCursorsBarMovedOver)
{
    addCues(1);
    grid.show();
    CueCursorView* cursor = padOf(0)->cursorView();
    // Shown by hand, because no fade is running that would make the cursor visible.
    cursor->setVisible(true);
    // Positions on the bar in pixels, a quarter pixel past whole ones.
    const int barWidth = cursor->width() - 8;
    // The quarter pixel keeps float rounding from tipping a position over to the pixel before it:
    // 20.25 may come back slightly lower and still counts as 20.
    const float pixel = 1.0f / float(barWidth);
    const QPoint cursorInGrid = cursor->mapTo(&grid, QPoint());
    // Where a sibling above covers the cursor, nothing is painted.
    QRegion unobscured = cursor->visibleRegion();
    for (const QWidget* child : cursor->findChildren<QWidget*>())
        unobscured += child->visibleRegion().translated(child->pos());
    // Turns a stretch of the bar into the region expected to be painted, in grid coordinates:
    // strip(20, 23) is the three columns 24 to 26 of the cursor, less what is covered.
    const auto strip = [&](int from, int to) {
        return (unobscured & QRect(4 + from, 4, to - from, cursor->height() - 8)).translated(cursorInGrid);
    };
    cursor->setPercentComplete(20.25f * pixel);
    TreePaints paints(grid);
    paints.settle();
    // The steps run in order, each measured from what was last painted. From 20, the move to 23
    // paints three columns; 24 is one pixel on and paints nothing; 25 is two pixels from 23 and
    // paints both. NAN empties the bar, so -1 changes nothing after it, and 1 fills the whole
    // width.
    struct Step {
        float percent;
        QRegion repainted;
        bool betweenCorners;
    };
    // A move of one pixel waits for the next.
    for (const Step& step :
        {Step{20.35f * pixel, {}, false}, Step{23.25f * pixel, strip(20, 23), true}, Step{23.25f * pixel, {}, false},
            Step{24.25f * pixel, {}, false}, Step{25.25f * pixel, strip(23, 25), true}, Step{NAN, strip(0, 25), false},
            Step{-1.0f, {}, false}, Step{1.0f, strip(0, barWidth), false}}) {
        paints.reset();
        cursor->setPercentComplete(step.percent);
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.all(), step.repainted) << step.percent;
        // Checked for the strips in the middle of the bar. Those that start at 0 or run to the
        // full width touch the rounded corners.
        if (step.betweenCorners) {
            EXPECT_TRUE(paints.onlyChildrenOf(*cursor)) << step.percent;
        }
    }
}

// Every pad hears how its cue stands after each recall: only the pad whose cue changed repaints.
TEST_F(CueSceneViewTest, ARecallRepaintsOnlyThePadWhoseCueChanged)
{
    addCues(6);
    grid.show();
    TreePaints paints(grid);
    // Lets the paints from showing the grid finish first, so that they are not taken for the
    // recall's.
    paints.settle();
    cues[2]->setIsActive(true);
    grid.updateButtonStatusForCueScenes();
    QCoreApplication::processEvents();
    // Some painting has to be seen first: an empty region would pass the next check, which
    // subtracts the pad's rectangle and expects nothing to be left.
    EXPECT_FALSE(paints.all().isEmpty());
    EXPECT_TRUE((paints.all() - QRect(padOf(2)->mapTo(&grid, QPoint()), padOf(2)->size())).isEmpty());

    paints.reset();
    // The same update without any change in the cues must not paint at all.
    grid.updateButtonStatusForCueScenes();
    QCoreApplication::processEvents();
    EXPECT_TRUE(paints.all().isEmpty());
}
} // namespace
