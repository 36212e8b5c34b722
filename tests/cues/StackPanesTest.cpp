/*
 * The stack list and the item list are run side by side as real widgets in one host view, with
 * mouse events as input and a hand-moved clock as time. Choosing a row in the left pane decides
 * which stack the right pane shows; both panes edit the stacks the test owns, so results are
 * checked in the data, in the widgets and in the posted notifications. Selection bars, their cover
 * picture and the progress views are checked down to frames, pixels and repaint counts.
 */
#include "InstantAnimations.h"
#include "PaintCounter.h"
#include "PostRecorder.h"
#include "TreePaints.h"
#include "WindowPointer.h"
#include "cues/CueStackMasterTableViewCell.h"
#include "cues/CueStackTableViewCell.h"
#include "cues/MovingSelectionUIView.h"
#include "cues/MultiStackPlayViewController.h"
#include "cues/PieGraphView.h"
#include "cues/SelectionBarCover.h"
#include "cues/StackCuesPasteableTableView.h"
#include "cues/StackEditMenu.h"
#include "cues/StackPlayLayout.h"
#include "cues/StackPlayViewController.h"
#include "cues/StacksPasteableTableView.h"
#include "cues/StacksPlayUITableView.h"
#include "cues/StacksUITableView.h"
#include "cues/TransitionProgressView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "show/NotificationNames.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// An item lasts 4.96 + 1.0 = 5.96 s. Three of them make 17.88 s, shown as "17.9s"; adding up times
// already rounded for display would give 18.0.
std::shared_ptr<QTXOstrellaCueStack> stackNamed(const QString& name, int items)
{
    auto stack = std::make_shared<QTXOstrellaCueStack>();
    stack->setName(name);
    for (int i = 0; i < items; ++i) {
        auto cue = std::make_shared<QTXOstrellaCue>();
        cue->setName(QString("%1 cue %2").arg(name).arg(i));
        auto item = std::make_shared<QTXOstrellaCueStackItem>(cue);
        item->setCuePlaybackDuration(4.96f);
        item->setTransitionDurationIn(1.0f);
        stack->cues()->push_back(item);
    }
    return stack;
}

// The panes headless, on screen time that stands still until a test moves it; three
// seconds pass first, so that selection moves may scroll.
class StackPanesTest : public ::testing::Test {
protected:
    // Declared first, so it is in force before any view is built and lasts until the views are
    // gone.
    InstantAnimations instantAnimations_;

    StackPanesTest()
    {
        time.advance(StackPlayLayout::kScrollPauseSeconds);
        panes.view()->setParent(&host);
        items().view()->setParent(&host);
        panes.view()->setFrame(QRect(0, 0, 512, 700));
        items().view()->setFrame(QRect(512, 0, 512, 700));
        host.show();
        panes.loadTracksInfoAfterFileOpenWithIndex(0);
        panes.setCurrentSelectedStackIndex(0);
    }

    StackPlayViewController& items() { return panes.stackDetailViewController(); }
    // A press held on a widget until the long press fires, then released.
    void hold(QWidget* widget, QPoint point)
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, point);
        // The clock is moved a tenth of a second past the threshold while the button is still
        // down. No real time passes, so the long press fires only because of this step.
        time.advance(StackTableViewCell::kLongPressSeconds + 0.1);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, point);
    }
    void tap(QWidget* widget, QPoint point = QPoint(100, 30)) { QTest::mouseClick(widget, Qt::LeftButton, {}, point); }
    // A failed ASSERT here leaves only this helper; the calling test goes on, so its later checks
    // may fail too.
    void choose(StackEditMenu* menu, StackEditMenu::Command command)
    {
        ASSERT_TRUE(menu->isMenuVisible());
        tap(menu->buttonFor(command), QPoint(10, 10));
    }

    ManualScreenTime time;
    View host{QRect(0, 0, 1024, 700)};
    // The panes work on this list itself, so it is declared before them and outlives them.
    StackList stacks{stackNamed("Intro", 3), stackNamed("Empty", 0), stackNamed("Finale", 12)};
    MultiStackPlayViewController panes{stacks};
};

TEST_F(StackPanesTest, RowsShowNameCountTimeAndTheCurrentRowCarriesTheBar)
{
    auto* row = static_cast<CueStackMasterTableViewCell*>(panes.tableView()->cellForRow(0));
    EXPECT_EQ(row->titleLabel()->text(), "Intro");
    EXPECT_EQ(row->fadeinLengthLabel()->text(), "3 Cues");
    // The sum of 17.88 s is rounded once. The single item below shows 4.96 s as "5.0s".
    EXPECT_EQ(row->timeLengthLabel()->text(), "17.9s");
    EXPECT_EQ(
        static_cast<CueStackMasterTableViewCell*>(panes.tableView()->cellForRow(1))->timeLengthLabel()->text(), "");
    // Rows are 73 high and the bar is 74, starting one pixel above its row: the bar of row r lies
    // at r * 73 - 1, which is -1 for row 0.
    EXPECT_EQ(panes.selectionView()->frame(), QRect(0, -1, 512, 74));

    auto* item = static_cast<CueStackTableViewCell*>(items().tableView()->cellForRow(1));
    EXPECT_EQ(item->titleLabel()->text(), "Intro cue 1");
    EXPECT_EQ(item->timeLengthLabel()->text(), "5.0s");
    EXPECT_EQ(item->fadeinLengthLabel()->text(), "1.0s");
}

TEST_F(StackPanesTest, TappingRowsMakesStacksAndItemsCurrent)
{
    PostRecorder stackChanges(NotificationName::PlayStackSelectionIndexChange);
    PostRecorder stops(NotificationName::StopCueStackPlayback);
    PostRecorder itemChanges(NotificationName::CueStackPlaybackSelectionIndexChange);

    tap(panes.tableView()->cellForRow(1)); // an empty stack stops playback
    EXPECT_EQ(panes.currentSelectedStackIndex(), 1);
    EXPECT_EQ(stops.posts.size(), 1u);
    // With no item to stand on, the bar of the item list is hidden.
    EXPECT_TRUE(items().selectionView()->isHidden());

    tap(panes.tableView()->cellForRow(2));
    // Two stacks have been chosen by now, but only one selection change is counted; choosing the
    // empty one showed up as a stop.
    EXPECT_EQ(stackChanges.posts.size(), 1u);
    EXPECT_EQ(items().playbackStack(), stacks[2]);
    // Row 2 gives 2 * 73 - 1 = 145.
    EXPECT_EQ(panes.selectionView()->frame(), QRect(0, 145, 512, 74));

    tap(items().tableView()->cellForRow(3));
    EXPECT_EQ(items().selectedCueIndex(), 3);
    EXPECT_EQ(itemChanges.posts.size(), 1u);
    EXPECT_EQ(items().selectionView()->frame(), QRect(0, 3 * 73 - 1, 512, 74));
    // Choosing row 3 must not scroll the list, in contrast to the last row below.
    EXPECT_EQ(items().tableView()->contentOffset().y(), 0);

    items().setSelectedCueIndex(11); // the last row: the list scrolls to its end
    // Twelve rows are 876 high. The end position is that less the height of the master table view,
    // plus 57.
    EXPECT_EQ(items().tableView()->contentOffset().y(), 12 * 73 - items().masterTableView()->height() + 57);

    tap(panes.tableView()->cellForRow(2)); // the current row again: opens it, posts nothing
    EXPECT_EQ(stackChanges.posts.size(), 1u);
}

TEST_F(StackPanesTest, HoldingARowCutsAndPastesThroughTheMenu)
{
    items().setSelectedCueIndex(2);
    // Set up after the selection of item 2, so the single post expected below belongs to the cut.
    PostRecorder itemChanges(NotificationName::CueStackPlaybackSelectionIndexChange);
    // Held so that the cut item can still be compared after it has left the stack.
    const auto cut = stacks[0]->cues()->at(2);
    hold(items().tableView()->cellForRow(2), QPoint(150, 30));
    EXPECT_EQ(items().selectedCueIndex(), 2) << "a hold does not select";
    choose(items().editMenu(), StackEditMenu::Cut);
    EXPECT_EQ(stacks[0]->cues()->size(), 2u);
    // The current item was the last one, so the selection falls back from 2 to 1 and that change
    // is posted. The bar follows to 1 * 73 - 1 = 72.
    EXPECT_EQ(items().selectedCueIndex(), 1);
    EXPECT_EQ(itemChanges.posts.size(), 1u);
    EXPECT_EQ(items().selectionView()->frame().y(), 72);

    // Below the rows only Paste is offered; the item goes to the end.
    hold(items().tableView(), QPoint(100, 400));
    EXPECT_EQ(items().editMenu()->buttonFor(StackEditMenu::Cut), nullptr);
    choose(items().editMenu(), StackEditMenu::Paste);
    ASSERT_EQ(stacks[0]->cues()->size(), 3u);
    // The cues are compared and not the items, because what has to survive cut and paste is the
    // reference to the cue.
    EXPECT_EQ(stacks[0]->cues()->back()->cue(), cut->cue());
    // The table must have taken in the pasted row as well, not only the stack.
    EXPECT_EQ(items().tableView()->numberOfRows(), 3);
}

TEST_F(StackPanesTest, AnEmptyStackOffersNoMenuUntilSomethingWasCopied)
{
    tap(panes.tableView()->cellForRow(1));
    hold(items().tableView(), QPoint(100, 100));
    // There is no row to cut or copy and nothing to paste, so the menu would be empty and stays
    // away.
    EXPECT_FALSE(items().editMenu()->isMenuVisible());

    // The item comes from another stack, "Intro": what is copied can be pasted into whichever
    // stack is shown.
    items().editor().copyItem(stacks[0]->cues()->front());
    hold(items().tableView(), QPoint(100, 100));
    choose(items().editMenu(), StackEditMenu::Paste);
    EXPECT_EQ(stacks[1]->cues()->size(), 1u);
}

TEST_F(StackPanesTest, StacksAreCopiedAddedAndDeletedFromTheList)
{
    hold(panes.tableView()->cellForRow(0), QPoint(150, 30));
    choose(panes.editMenu(), StackEditMenu::Copy);
    // The press is below the rows, so the paste goes to the end of the list, at index 3.
    hold(panes.tableView(), QPoint(100, 600));
    choose(panes.editMenu(), StackEditMenu::Paste);
    panes.addAction();
    ASSERT_EQ(stacks.size(), 5u);
    EXPECT_EQ(stacks[3]->name(), "Intro copy");
    // Four stacks exist when this one is added, so it takes the number 5.
    EXPECT_EQ(stacks[4]->name(), "Stack 5");

    PostRecorder stops(NotificationName::StopCueStackPlayback);
    PostRecorder stackChanges(NotificationName::PlayStackSelectionIndexChange);
    // The last row is made current so that deleting it forces the selection to move.
    panes.setCurrentSelectedStackIndex(4);
    panes.editSavedFiles();
    // Selecting the new, empty stack and entering edit mode post one stop between them.
    EXPECT_EQ(stops.posts.size(), 1u);
    EXPECT_EQ(panes.masterTableView()->leftMargin(), float(StackTableView::kEditingIndent) + 80.0f);
    panes.tableView()->deleteRow(4); // the current last row
    EXPECT_EQ(panes.currentSelectedStackIndex(), 3);
    // The selection went from 4 to 3, and exactly one change has been posted since the recorder
    // was set up.
    EXPECT_EQ(stackChanges.posts.size(), 1u);
    panes.finishEditSavedFiles();
    EXPECT_EQ(panes.masterTableView()->leftMargin(), StacksUITableView::kStartMargin);
    // After the margin is back, the bar must span the full width again, at 3 * 73 - 1 = 218.
    EXPECT_EQ(panes.selectionView()->frame(), QRect(0, 3 * 73 - 1, 512, 74));
}

// The item bar lies on a picture of the rows under it: a step of its slide and of its
// progress repaints the bar and that picture, no row; the picture shows the rows as they are
// after a reload, and gives way to them while a row is pressed.
TEST_F(StackPanesTest, TheBarRepaintsNoRowUnderItAndItsCoverShowsTheRowsAsTheyAre)
{
    // The fixture makes animations instant; here they get their durations back, or there would be
    // no slide to look at.
    Animation::setDurationsZero(false);
    MovingSelectionUIView* bar = items().selectionView();
    SelectionBarCover* cover = bar->cover();
    items().showSelectionViewAnimated(false);
    // Grabs the bar's area once with the cover and once without it, and compares the two pixel for
    // pixel. The bar is in both pictures, so a difference can only come from the cover. The last
    // step puts the cover back for the checks that follow.
    const auto coverShowsTheRows = [&] {
        const QRect area(bar->mapTo(&host, QPoint()), bar->size());
        const QImage covered = host.grab(area).toImage();
        cover->hide();
        const QImage bare = host.grab(area).toImage();
        cover->followBar();
        return covered == bare;
    };
    TreePaints paints(host);
    // Paints left over from showing the panes must be done first, or they would be counted as
    // caused by the bar.
    paints.settle();

    const QRect start = bar->frame();
    items().setSelectedCueIndex(2);
    QCoreApplication::processEvents();
    // What the selection itself repaints is dropped, so that only a single step of the slide and
    // of the progress is measured.
    paints.reset();
    time.advance(1.0 / 60);
    items().updateCurrentTransitionProgress(0.5f);
    QCoreApplication::processEvents();
    EXPECT_NE(bar->frame(), start) << "the bar slides";
    // Without this check the next one would also pass if nothing had been painted.
    EXPECT_FALSE(paints.all().isEmpty());
    EXPECT_TRUE(paints.onlyWithin({bar, cover}));
    // One second is enough for the slide to end, with the bar on row 2.
    time.advance(1.0);
    EXPECT_EQ(bar->frame(), QRect(0, 2 * 73 - 1, 512, 74));
    EXPECT_TRUE(coverShowsTheRows());

    // The cue's name changes behind the list's back; the rows, and with them the cover, take it up
    // at the reload.
    stacks[0]->cues()->at(2)->cue()->setName(QStringLiteral("Renamed"));
    items().reloadList();
    QCoreApplication::processEvents();
    EXPECT_TRUE(coverShowsTheRows()) << "the picture is taken anew";

    WindowPointer::press(host, bar->mapTo(&host, QPoint(100, 30)));
    EXPECT_TRUE(cover->isHidden()) << "the pressed row shows its highlight";
    WindowPointer::release(host, bar->mapTo(&host, QPoint(100, 30)));
    // The cover is given time to return, as it need not be back at the moment of release.
    time.advance(1.0);
    EXPECT_FALSE(cover->isHidden());
    EXPECT_TRUE(coverShowsTheRows());
}

TEST(StackProgressViewsTest, PieAndTransitionBarFollowTheirFractions)
{
    TransitionProgressView transition(QRect(QPoint(0, 0), TransitionProgressView::kSize));
    // The position is the fraction of 24 in whole pixels: 0.5 gives 12, and 0.02 gives 0.48, which
    // is pixel 0.
    for (const auto& [fraction, left] : std::vector<std::pair<float, int>>{{0.5f, 12}, {0.02f, 0}, {1.0f, 24}}) {
        transition.setPercentComplete(fraction);
        EXPECT_EQ(transition.maxView()->frame().x(), left) << fraction;
    }
    transition.setPercentComplete(0.0f); // keeps the last look
    EXPECT_EQ(transition.maxView()->frame().x(), 24);
    // The 0.1 s progress timer sends values that move no pixel: nothing repaints.
    transition.show();
    transition.setPercentComplete(0.5f);
    // The paint for 0.5 is carried out before counting starts. Then 0.51 gives 12.24, still pixel
    // 12, and must cause no paint.
    QCoreApplication::processEvents();
    PaintCounter paints(transition);
    for (const float same : {0.5f, 0.51f}) {
        transition.setPercentComplete(same);
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.count(), 0) << same;
    }

    // The hold pie is the wedge still to run, from 12 o'clock counter-clockwise, filled to its
    // centre; what an ended hold shows (nothing) is the ground the others are told from.
    PieGraphView pie(QRect(0, 0, 26, 26));
    pie.setAlpha(1.0);
    pie.setPercentComplete(1.0f);
    const QImage ground = pie.grab().toImage();
    // The centre is at (13, 13). The points lie a few pixels off it on each side, so that each
    // falls clearly into one part of the pie.
    const QPoint leftOfCentre(10, 13), rightOfCentre(16, 13), belowCentre(13, 17), upperRight(19, 7);
    struct PieCase {
        float elapsed;
        std::vector<QPoint> filled, clear;
    };
    // At 0.25 three quarters are left, running from 12 o'clock over the left and the bottom to 3
    // o'clock; only the upper right is clear. At 0.6 the remaining 144 degrees still cover the
    // left point at 90 degrees.
    for (const PieCase& look : std::vector<PieCase>{{0.0f, {leftOfCentre, rightOfCentre, belowCentre}, {}},
             {0.25f, {leftOfCentre, belowCentre}, {upperRight}}, {0.5f, {leftOfCentre}, {rightOfCentre}},
             {0.6f, {leftOfCentre}, {rightOfCentre, upperRight}}}) {
        pie.setPercentComplete(look.elapsed);
        const QImage drawn = pie.grab().toImage();
        for (const QPoint& point : look.filled)
            EXPECT_NE(drawn.pixel(point), ground.pixel(point))
                << look.elapsed << " at " << point.x() << "," << point.y();
        for (const QPoint& point : look.clear)
            EXPECT_EQ(drawn.pixel(point), ground.pixel(point))
                << look.elapsed << " at " << point.x() << "," << point.y();
    }

    MovingSelectionUIView bar(QRect(0, -1, 320, 74));
    bar.addPlayIconView();
    // The bar is widened from 320 to 500 after its parts were added, so the positions below show
    // that both keep their distance from the right edge.
    bar.setFrame(QRect(0, -1, 500, 74));
    EXPECT_EQ(bar.progressView()->frame().x(), 500 - 70);
    EXPECT_EQ(bar.transProgressView()->frame().x(), 500 - 69);
    EXPECT_FALSE(bar.isPlayIconAnimating());
    bar.setPlayIconAnimating(true);
    EXPECT_TRUE(bar.isPlayIconAnimating());
}
} // namespace
