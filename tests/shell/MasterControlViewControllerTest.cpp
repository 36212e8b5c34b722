/*
 * Exercises the pane controller without a window: it shows, hides, maximises and refits the panes,
 * then checks frames, stored flags and what a recording cue grid was told. The fixture's build()
 * sizes the view and parents a mixer and an optional grid into its panes, without handing either
 * to the controller. Orientation comes from the global StatusBar and the initial pane state from
 * the standard defaults, so the fixture resets both. A test must set the orientation and the frame
 * before it asks the controller to fit.
 */
#include "shell/MasterControlViewController.h"

#include "InstantAnimations.h"
#include "MixerViewTestAccess.h"
#include "mixer/MixerView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/ImageView.h"
#include "shell/CueGrid.h"
#include "shell/MasterControlView.h"
#include "shell/PageControl.h"
#include "show/QTXOstrellaCue.h"
#include "widgets/InterfaceOrientation.h"

#include <gtest/gtest.h>
#include <set>

namespace {
using Key = QLatin1String;
using O = InterfaceOrientation;

// A cue grid of `items` cues, `perPage` to a page, that records what it is told.
class RecordingGrid : public View, public CueGrid {
public:
    // Each cue is a separate object, so pageOfItem can find one by comparing pointers.
    explicit RecordingGrid(int items, int perPage = 8)
        : View(QRect())
        , perPage_(perPage)
    {
        for (int i = 0; i < items; ++i)
            cues_.push_back(std::make_shared<QTXOstrellaCue>());
    }

    // Rows and cues per row are only recorded. Pages are still counted with the fixed perPage_, so
    // the page count does not change with the layout.
    void setNumberOfRows(int rows) override { rows_ = rows; }
    void setCuesPerRow(int cues) override { cuesPerRow_ = cues; }
    void reloadItems() override { ++reloads_; }
    // Rounds up so that a part-filled page counts: 20 cues at 8 to a page give (20 + 7) / 8 = 3.
    // An empty grid gives 7 / 8 = 0.
    int numberOfTotalPages() const override { return int(cues_.size() + perPage_ - 1) / perPage_; }
    CuePtr selectedCue() const override { return selected_; }
    CuePtr lastSelectedEditableCue() const override { return nullptr; }
    int numberOfItems() const override { return int(cues_.size()); }
    CuePtr itemAtIndex(int index) const override
    {
        return index >= 0 && index < numberOfItems() ? cues_[index] : nullptr;
    }
    int currentStartIndex() const override { return startIndex_; }
    // A set wantedPage_ overrides the real position, which lets a test report a page beyond the
    // end. Otherwise the index is divided by the page size, so cue 9 is on page 9 / 8 = 1.
    int pageOfItem(const CuePtr& cue) const override
    {
        return wantedPage_ ? *wantedPage_ : int(std::find(cues_.begin(), cues_.end(), cue) - cues_.begin()) / perPage_;
    }
    void setCurrentPage(int page) override { currentPage_ = page; }
    // Together with unloadAllPages this leaves the pages loaded since the last unload; loading one
    // twice counts once.
    void loadScrollViewWithPage(int page) override { loaded_.insert(page); }
    void unloadAllPages() override { loaded_.clear(); }
    // A fixed width makes the expected scroll offset simply 700 times the page.
    int contentViewWidth() const override { return 700; }
    void setContentOffsetX(int x) override { offsetX_ = x; }
    void removeZeroCuesLabel() override { labelRemoved_ = true; }

    int perPage_;
    std::vector<CuePtr> cues_;
    CuePtr selected_;
    int startIndex_ = 0;
    std::optional<int> wantedPage_;
    // The page and offset start at -1, so a grid that was never told anything cannot pass for one
    // sent to page 0 at offset 0.
    int rows_ = 0, cuesPerRow_ = 0, reloads_ = 0, currentPage_ = -1, offsetX_ = -1;
    std::set<int> loaded_;
    bool labelRemoved_ = false;
};

class MasterControlViewControllerTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;

    void SetUp() override
    {
        for (Key key : {MasterControlViewController::kLeftControlPaneVisibleKey,
                 MasterControlViewController::kBottomControlPaneVisibleKey,
                 MasterControlViewController::kCuesViewMaximizedKey})
            UserDefaults::standard().removeObjectForKey(key);
        StatusBar::setOrientation(O::LandscapeRight);
    }
    // The orientation is global, and a test may end in another one; restoring it keeps that from
    // reaching later tests in the same program.
    void TearDown() override { StatusBar::setOrientation(O::LandscapeRight); }

    static bool stored(Key key) { return UserDefaults::standard().boolForKey(key); }

    // The controls sized as under the toolbar, with a mixer and, when given, a cue grid.
    MasterControlView* build(MasterControlViewController& controls, RecordingGrid* grid = nullptr)
    {
        MasterControlView* view = controls.masterControlView();
        view->setFrame(QRect(0, 44, 1024, 724));
        mixer = new MixerView(view->centerView()->bounds().adjusted(0, 0, 0, -18), view->centerView());
        if (grid) {
            grid->setParent(view->bottomView());
            grid->lower();
        }
        return view;
    }

    MixerView* mixer = nullptr;
};

TEST_F(MasterControlViewControllerTest, BuildsPanesFromStoredFlags)
{
    // Stored before the controller is created, since the test calls no toggle and the flag alone
    // has to open the left pane.
    UserDefaults::standard().setBool(MasterControlViewController::kLeftControlPaneVisibleKey, true);
    MasterControlViewController controls;
    MasterControlView* view = build(controls);
    EXPECT_TRUE(controls.showingLeftView());
    EXPECT_TRUE(view->showingLeftView());
    EXPECT_TRUE(view->forcePortraitShowsBottomPane());
    EXPECT_EQ(view->leftView()->frame(), QRect(0, 0, 320, 724));
    // The centre pane is a child of the right pane, so its frame is relative to that pane and not
    // to the whole view.
    EXPECT_EQ(view->centerView()->parentWidget(), view->rightView());
    EXPECT_TRUE(qobject_cast<ImageView*>(view->centerView()->children().front()))
        << "the background is the centre pane's first subview";
    EXPECT_EQ(controls.mixer(), mixer);
    EXPECT_EQ(controls.cueGrid(), nullptr);

    PageControl* pages = controls.cueScenePageControl();
    // The open left pane takes 320 of 1024, which leaves 704 for the page control. It sits 22
    // above the bottom of the 178 high cue pane.
    EXPECT_EQ(pages->geometry(), QRect(0, 178 - 22, 704, 18));
    EXPECT_TRUE(pages->isHidden()) << "hidden for a single page";
}

TEST_F(MasterControlViewControllerTest, CuePaneTogglesStoreTheirFlags)
{
    MasterControlViewController controls;
    MasterControlView* view = build(controls);
    // Taken while the cue pane is hidden, as the full height from which the pane's 178 is
    // subtracted.
    const QRect centre = view->centerView()->frame();

    controls.toggleBottom(true, true);
    EXPECT_EQ(view->centerView()->height(), centre.height() - 178);
    EXPECT_EQ(view->bottomView()->y(), 724 - 178);
    EXPECT_TRUE(stored(MasterControlViewController::kBottomControlPaneVisibleKey));
    controls.toggleBottom(true, false);
    EXPECT_EQ(view->centerView()->height(), centre.height() - 178) << "already shown: nothing moves";

    // The second pass checks that maximising an already maximised pane changes neither the frames
    // nor the flags.
    for (int twice = 0; twice < 2; ++twice) {
        controls.maximizeBottom(true, false);
        EXPECT_EQ(view->centerView()->height(), 0);
        EXPECT_EQ(view->bottomView()->frame(), QRect(0, 0, 1024, 724));
        EXPECT_TRUE(stored(MasterControlViewController::kCuesViewMaximizedKey));
        EXPECT_TRUE(stored(MasterControlViewController::kBottomControlPaneVisibleKey));
    }

    // Un-maximising takes the cue pane height of the orientation, whatever the view says.
    view->forceBottomViewHeight(250);
    // With the forced height of 250 the pane would start at 724 - 250 = 474. The expected top is
    // 724 - 178 = 546, the landscape height.
    controls.maximizeBottom(false, false);
    EXPECT_EQ(view->bottomView()->frame(), QRect(0, 724 - 178, 1024, 178));
    EXPECT_FALSE(stored(MasterControlViewController::kCuesViewMaximizedKey));

    // Hiding keeps the controller's maximised flag and clears only the stored one.
    controls.maximizeBottom(true, false);
    controls.toggleBottom(false, false);
    EXPECT_TRUE(controls.maximizedBottomView());
    EXPECT_FALSE(stored(MasterControlViewController::kCuesViewMaximizedKey));
    EXPECT_FALSE(stored(MasterControlViewController::kBottomControlPaneVisibleKey));
    // Unlike toggleBottom(false, ...), this also clears the controller's own maximised flag. The
    // pane returns to 178 high and lies just below the 724 high view.
    controls.hideBottom();
    EXPECT_FALSE(controls.maximizedBottomView());
    EXPECT_EQ(view->bottomView()->frame(), QRect(0, 724, 1024, 178));
}

TEST_F(MasterControlViewControllerTest, LeftPaneToggleMovesTheCuePaneLess)
{
    MasterControlViewController controls;
    MasterControlView* view = build(controls);
    const QRect bottom = view->bottomView()->frame();
    controls.toggleLeftView(true, false);
    EXPECT_EQ(view->leftView()->x(), 0);
    EXPECT_EQ(view->rightView()->frame(), QRect(320, 0, 704, 724));
    // Only the left edge moves, by 280, while the right edge stays put. The right pane moves by
    // the full 320 and narrows to 704.
    EXPECT_EQ(view->bottomView()->frame(), bottom.adjusted(280, 0, 0, 0));
    EXPECT_TRUE(stored(MasterControlViewController::kLeftControlPaneVisibleKey));
    controls.toggleLeftView(true, false);
    EXPECT_EQ(view->leftView()->x(), 0) << "already shown";
}

TEST_F(MasterControlViewControllerTest, FittingToTheOrientationSetsGridAndMixer)
{
    auto* grid = new RecordingGrid(20);
    MasterControlViewController controls;
    MasterControlView* view = build(controls, grid);
    view->setToolbarHeight(44);

    // forceInterfaceOrientation takes no argument, so both the status bar and the portrait frame
    // have to be in place before the call.
    StatusBar::setOrientation(O::Portrait);
    view->setFrame(QRect(0, 44, 768, 980));
    controls.forceInterfaceOrientation();
    // The centre gets 980 - 340 - 44 = 596, where the 44 is the toolbar height set on the view
    // above.
    EXPECT_EQ(view->centerView()->height(), 980 - 340 - 44) << "the group toolbar band shortens the centre";
    EXPECT_EQ(view->bottomView()->frame().y(), 980 - 340);
    EXPECT_EQ(grid->rows_, 2);
    EXPECT_EQ(grid->cuesPerRow_, 6);
    EXPECT_EQ(MixerViewTestAccess(*mixer).numberOfVisibleTracks(), 6);

    // Landscape with the cue pane hidden: the new grid and columns, no frame animation.
    StatusBar::setOrientation(O::LandscapeLeft);
    view->setFrame(QRect(0, 44, 1024, 724));
    controls.willAnimateRotationToInterfaceOrientation(O::LandscapeLeft, 0.3);
    EXPECT_EQ(grid->rows_, 1);
    EXPECT_EQ(grid->cuesPerRow_, 8);
    EXPECT_EQ(MixerViewTestAccess(*mixer).numberOfVisibleTracks(), 8);
    // Its top lies at the view's full height of 724, so the cue pane stays out of sight after the
    // turn.
    EXPECT_EQ(view->bottomView()->y(), 724);

    controls.maximizeBottom(true, false);
    // Refits with the pane maximised: the grid now gets four rows instead of the single landscape
    // row.
    controls.forceInterfaceOrientation();
    EXPECT_EQ(grid->rows_, 4);
    EXPECT_EQ(view->bottomViewHeight(), 724.0f);
}

TEST_F(MasterControlViewControllerTest, PageControlFollowsTheGrid)
{
    auto* grid = new RecordingGrid(20);
    MasterControlViewController controls;
    build(controls, grid);
    PageControl* pages = controls.cueScenePageControl();

    const struct {
        int selected; // -1: none
        int startIndex;
        std::optional<int> wantedPage;
        // With nothing selected the page follows the start index, 17 / 8 = 2. A selected cue takes
        // precedence, so cue 9 gives page 1 despite start index 0. In the last row the grid asks
        // for page 7, which is limited to 2, the last of three pages.
        int page;
    } cases[] = {{-1, 0, {}, 0}, {-1, 17, {}, 2}, {9, 0, {}, 1}, {9, 0, 7, 2}};
    for (const auto& c : cases) {
        grid->selected_ = c.selected >= 0 ? grid->cues_[c.selected] : nullptr;
        grid->startIndex_ = c.startIndex;
        grid->wantedPage_ = c.wantedPage;
        // Used as the trigger that makes the controller read the grid's selection and start index
        // again.
        controls.forceInterfaceOrientation();
        EXPECT_EQ(pages->numberOfPages(), 3);
        EXPECT_EQ(pages->currentPage(), c.page) << "the page control keeps the page within its count";
        EXPECT_EQ(grid->currentPage_, c.page);
        // The following page is loaded as well. On the last page, 2, this means page 3 is
        // requested too, so a grid must accept an index one past its end.
        EXPECT_TRUE(grid->loaded_.count(c.page) && grid->loaded_.count(c.page + 1));
        EXPECT_EQ(grid->offsetX_, 700 * c.page);
    }
    // Three pages make the control visible, whereas a single page keeps it hidden.
    EXPECT_FALSE(pages->isHidden());

    controls.removeEmptyLabels();
    EXPECT_TRUE(grid->labelRemoved_);
}
} // namespace
