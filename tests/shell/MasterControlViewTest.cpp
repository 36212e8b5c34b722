/*
 * Checks how the main screen divides its area between a left pane and a right pane, with a centre
 * pane and a cue pane inside the right one. A test sets the status bar's orientation and the
 * view's flags, runs layoutPanes(), and reads the frames back, since the setters alone move
 * nothing. The orientation is static state shared by the process, so it is set before the pass
 * that reads it and put back after each test.
 */
#include "shell/MasterControlView.h"

#include "widgets/InterfaceOrientation.h"

#include <gtest/gtest.h>

namespace {
using O = InterfaceOrientation;

struct Panes {
    MasterControlView view{QRect(0, 0, 1024, 704)};
    // The parent given here sets the coordinates the frames are read in: centre and bottom are
    // children of right, so their x starts at 0 even when right itself starts at 320. The parents
    // also own these raw pointers.
    View* left = new View(QRect(), &view);
    View* right = new View(QRect(), &view);
    View* centre = new View(QRect(), right);
    View* bottom = new View(QRect(), right);

    Panes()
    {
        view.setLeftView(left);
        view.setRightView(right);
        view.setCenterView(centre);
        view.setBottomView(bottom);
    }
};

class MasterControlViewTest : public ::testing::Test {
protected:
    // The orientation outlives the view, so a test that leaves Portrait or Unknown behind would
    // change the layout of whichever test runs next.
    void TearDown() override { StatusBar::setOrientation(O::LandscapeRight); }
};

TEST_F(MasterControlViewTest, PanesFollowFlagsAndOrientation)
{
    // First row traced: the left pane takes 320 of 1024, leaving 704. The cue pane is 178 high in
    // landscape, so its top is 704 - 178 = 526, and the centre fills 526 - 44 = 482 below the
    // toolbar band. A hidden pane keeps its size and is parked just outside: left at x = -320,
    // bottom at y = the full height. Force brings the cue pane up in portrait only; the second row
    // sets it in landscape without effect.
    const struct {
        O orientation;
        QSize size;
        bool left, bottom, force, maximize;
        float band;
        QRect leftFrame, rightFrame, centreFrame, bottomFrame;
    } cases[] = {
        // The worked example: landscape, left pane and cue pane shown, group toolbar up.
        {O::LandscapeLeft, {1024, 704}, true, true, false, false, 44, {0, 0, 320, 704}, {320, 0, 704, 704},
            {0, 44, 704, 482}, {0, 526, 704, 178}},
        {O::LandscapeRight, {1024, 704}, false, false, true, false, 0, {-320, 0, 320, 704}, {0, 0, 1024, 704},
            {0, 0, 1024, 704}, {0, 704, 1024, 178}},
        {O::Portrait, {768, 960}, false, false, true, false, 0, {-320, 0, 320, 960}, {0, 0, 768, 960}, {0, 0, 768, 620},
            {0, 620, 768, 340}},
        {O::PortraitUpsideDown, {768, 960}, false, false, false, false, 44, {-320, 0, 320, 960}, {0, 0, 768, 960},
            {0, 44, 768, 916}, {0, 960, 768, 340}},
        {O::Portrait, {768, 960}, true, false, true, false, 44, {0, 0, 320, 960}, {320, 0, 448, 960}, {0, 44, 448, 576},
            {0, 620, 448, 340}},
        // Maximised: the cue pane covers the whole right pane, the toolbar band included.
        {O::LandscapeLeft, {1024, 704}, false, false, false, true, 44, {-320, 0, 320, 704}, {0, 0, 1024, 704},
            {0, 44, 1024, 0}, {0, 0, 1024, 704}},
    };
    for (const auto& c : cases) {
        Panes panes;
        StatusBar::setOrientation(c.orientation);
        panes.view.setFrame(QRect(QPoint(0, 0), c.size));
        panes.view.setShowingLeftView(c.left);
        panes.view.setShowingBottomView(c.bottom);
        panes.view.setForcePortraitShowsBottomPane(c.force);
        panes.view.setMaximizeBottomView(c.maximize);
        panes.view.setToolbarHeight(c.band);
        panes.view.layoutPanes();
        EXPECT_EQ(panes.left->frame(), c.leftFrame);
        EXPECT_EQ(panes.right->frame(), c.rightFrame);
        EXPECT_EQ(panes.centre->frame(), c.centreFrame);
        EXPECT_EQ(panes.bottom->frame(), c.bottomFrame);
        // The height follows the orientation alone: a hidden or maximised cue pane still reports
        // 340 or 178.
        EXPECT_EQ(panes.view.bottomViewHeight(), isPortrait(c.orientation) ? 340.0f : 178.0f);
    }
}

TEST_F(MasterControlViewTest, FlagsAloneMoveNothing)
{
    Panes panes;
    panes.view.layoutPanes();
    const QRect left = panes.left->frame();
    panes.view.setShowingLeftView(true);
    EXPECT_EQ(panes.left->frame(), left);
    panes.view.layoutPanes();
    EXPECT_EQ(panes.left->frame().x(), 0);
    // 1024 less the 320 of the left pane.
    EXPECT_EQ(panes.centre->width(), 704);
}

TEST_F(MasterControlViewTest, BottomHeightLastsUntilTheNextPass)
{
    Panes panes;
    StatusBar::setOrientation(O::Portrait);
    // The 500 is not kept: the setter ends on the orientation's own height. Only
    // forceBottomViewHeight() makes a free value such as 250 stick.
    panes.view.setBottomViewHeight(500);
    EXPECT_EQ(panes.view.bottomViewHeight(), 340.0f);
    StatusBar::setOrientation(O::LandscapeLeft);
    panes.view.setBottomViewHeight(500);
    EXPECT_EQ(panes.view.bottomViewHeight(), 178.0f);
    panes.view.forceBottomViewHeight(250);
    EXPECT_EQ(panes.view.bottomViewHeight(), 250.0f);
}

TEST_F(MasterControlViewTest, UnknownOrientationMovesNothing)
{
    Panes panes;
    panes.view.layoutPanes();
    const QRect centre = panes.centre->frame();
    // Forced while the orientation is still known; the pass under Unknown must leave both this
    // height and the frames alone.
    panes.view.forceBottomViewHeight(250);
    StatusBar::setOrientation(O::Unknown);
    panes.view.setShowingLeftView(true);
    panes.view.layoutPanes();
    EXPECT_EQ(panes.centre->frame(), centre);
    EXPECT_EQ(panes.view.bottomViewHeight(), 250.0f);
}

TEST_F(MasterControlViewTest, LeftAndRightPanesAlone)
{
    // No centre or bottom pane is set here, so the layout pass has to cope without them.
    MasterControlView view(QRect(0, 0, 1024, 704));
    View* left = new View(QRect(), &view);
    View* right = new View(QRect(), &view);
    view.setLeftView(left);
    view.setRightView(right);
    view.setShowingLeftView(true);
    view.layoutPanes();
    EXPECT_EQ(left->frame(), QRect(0, 0, 320, 704));
    EXPECT_EQ(right->frame(), QRect(320, 0, 704, 704));
}
} // namespace
