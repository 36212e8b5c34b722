/*
 * Builds the four panes below the toolbar and moves them as the left pane and the cue pane are
 * shown, hidden or maximised. A toggle updates three places: the pane frames, the flags kept both
 * here and in the MasterControlView, and the stored settings that loadView reads when the view is
 * built again. A later layout pass works from the flags, not from the frames a toggle has set. On
 * a change of orientation the cue grid gets its new shape first, and syncPages then brings the
 * grid and the page control to one page.
 */
#include "shell/MasterControlViewController.h"

#include "mixer/MixerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/ImageView.h"
#include "shell/CueGrid.h"
#include "shell/MasterControlView.h"
#include "shell/PageControl.h"
#include "shell/PasteableView.h"
#include "show/NotificationNames.h"
#include "widgets/PatternView.h"

#include <QList>

namespace {
constexpr int kLeftPaneShift = MasterControlView::kLeftPaneWidth;
// The cue pane moves less than the others when the left pane comes and goes.
constexpr int kBottomPaneShift = 280;
constexpr int kPageControlHeight = 18;
// Measured from the pane's bottom edge to the control's top: an 18-point control in a 22-point
// strip leaves 4 points under it.
constexpr int kPageControlBottomGap = 22;
const QColor kLeftPaneColor(0, 0, 0, 51);

struct GridLayout {
    int rows;
    int cuesPerRow;
};
constexpr GridLayout kPortraitGrid{2, 6};
constexpr GridLayout kLandscapeGrid{1, 8};
constexpr GridLayout kMaximizedPortraitGrid{6, 6};
constexpr GridLayout kMaximizedLandscapeGrid{4, 8};

// Direct children only, in child order, and an empty list for a null view. mixer() and cueGrid()
// pick from it by position, so the order of a pane's children matters.
QList<QWidget*> subviewsOf(const QWidget* view)
{
    QList<QWidget*> subviews;
    if (!view)
        return subviews;
    for (QObject* child : view->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child))
            subviews.append(widget);
    }
    return subviews;
}

void store(QLatin1String key, bool value)
{
    UserDefaults::standard().setBool(key, value);
}

bool stored(QLatin1String key)
{
    return UserDefaults::standard().boolForKey(key);
}

void layOutGrid(CueGrid* grid, GridLayout layout)
{
    grid->setNumberOfRows(layout.rows);
    grid->setCuesPerRow(layout.cuesPerRow);
    grid->reloadItems();
}

// The cue pane's height when it is not maximised, by the present orientation.
float normalBottomHeight()
{
    return isLandscape(StatusBar::orientation()) ? MasterControlView::kLandscapeBottomHeight
                                                 : MasterControlView::kPortraitBottomHeight;
}
} // namespace

MasterControlViewController::MasterControlViewController(QObject* parent)
    : ViewController(parent)
{
    // A maximised cue pane also counts as visible. maximizeBottom stores the two settings
    // together, and this restores the same pairing at launch.
    if (stored(kCuesViewMaximizedKey)) {
        setMaximizedBottomView(true);
        store(kBottomControlPaneVisibleKey, true);
    }
}

Image MasterControlViewController::shelfPattern()
{
    return Image::named(QStringLiteral("cues_shelf_bg"));
}

QRect MasterControlViewController::cuePagesFrame(const QRect& bottomBounds)
{
    // Keeps the page control's strip free: bounds of 704 × 178 give pages of 704 × 156.
    return bottomBounds.adjusted(0, 0, 0, -kPageControlBottomGap);
}

MasterControlView* MasterControlViewController::masterControlView()
{
    return static_cast<MasterControlView*>(view());
}

void MasterControlViewController::loadView()
{
    auto* controls = new MasterControlView(MainScreen::bounds());
    controls->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    setView(controls);
    controls->setBackgroundColor(Qt::black);
    controls->setForcePortraitShowsBottomPane(true);
    controls->setShowingLeftView(stored(kLeftControlPaneVisibleKey));
    controls->setShowingBottomView(stored(kBottomControlPaneVisibleKey));
    controls->setMaximizeBottomView(stored(kCuesViewMaximizedKey));
    // The toggles compare a request with these copies to decide whether anything has to move, so
    // they start from the same settings as the view's flags.
    showingLeftView_ = stored(kLeftControlPaneVisibleKey);
    showingBottomView_ = stored(kBottomControlPaneVisibleKey);

    auto* left = new View(QRect());
    auto* right = new View(QRect());
    auto* centre = new PasteableView(QRect());
    auto* bottom = new PatternView(shelfPattern());

    // The background has to be the centre pane's first child: mixer() expects the mixer at index
    // 1, directly after it.
    auto* background = new ImageView(Image::fromBundle(QStringLiteral("bg_main")), centre);
    background->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    background->setFrame(centre->bounds());
    left->setBackgroundColor(kLeftPaneColor);

    auto* pageControl = new PageControl(
        QRect(0, bottom->height() - kPageControlBottomGap, bottom->width(), kPageControlHeight), bottom);
    // The flexible top margin keeps the control at its distance from the bottom edge, and its
    // width follows the pane's, when the pane is resized later.
    pageControl->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleTopMargin);
    pageControl->setNumberOfPages(1);
    pageControl->setHidesForSinglePage(true);
    connect(pageControl, &Control::valueChanged, this, &MasterControlViewController::changePage);
    cueScenePageControl_ = pageControl;

    for (View* pane : {left, right})
        pane->setParent(controls);
    for (View* pane : {static_cast<View*>(centre), static_cast<View*>(bottom)})
        pane->setParent(right);
    controls->setLeftView(left);
    controls->setRightView(right);
    controls->setCenterView(centre);
    controls->setBottomView(bottom);
    controls->layoutPanes();
}

void MasterControlViewController::setShowingLeftView(bool showing)
{
    showingLeftView_ = showing;
    masterControlView()->setShowingLeftView(showing);
}

void MasterControlViewController::setShowingBottomView(bool showing)
{
    showingBottomView_ = showing;
    masterControlView()->setShowingBottomView(showing);
}

void MasterControlViewController::setMaximizedBottomView(bool maximized)
{
    maximizedBottomView_ = maximized;
    masterControlView()->setMaximizeBottomView(maximized);
}

// Null while the background is the only child, or when the second child is not a MixerView;
// callers check for it.
MixerView* MasterControlViewController::mixer()
{
    const QList<QWidget*> subviews = subviewsOf(masterControlView()->centerView());
    return subviews.size() > 1 ? dynamic_cast<MixerView*>(subviews[1]) : nullptr;
}

// The page control from loadView is a child of this pane too, so the grid must come before it in
// the child order; otherwise the result is null.
CueGrid* MasterControlViewController::cueGrid()
{
    const QList<QWidget*> subviews = subviewsOf(masterControlView()->bottomView());
    return subviews.isEmpty() ? nullptr : dynamic_cast<CueGrid*>(subviews.front());
}

void MasterControlViewController::removeEmptyLabels()
{
    if (!maximizedBottomView_) {
        if (MixerView* mixerView = mixer())
            mixerView->removeZeroTracksLabel();
    }
    if (CueGrid* grid = cueGrid())
        grid->removeZeroCuesLabel();
}

void MasterControlViewController::changePage()
{
    if (delegate_)
        delegate_->changePage(cueScenePageControl_);
}

// ---- Pane toggles -------------------------------------------------------------------------

void MasterControlViewController::toggleLeftView(bool show, bool animate)
{
    MasterControlView* controls = masterControlView();
    QRect left = controls->leftView()->frame();
    QRect right = controls->rightView()->frame();
    QRect centre = controls->centerView()->frame();
    QRect bottom = controls->bottomView()->frame();
    // 1 slides the pane in, -1 slides it out, and 0 means it is already as asked: the frames then
    // stay as they are, while the flag and the setting are still written.
    const int direction = show && !showingLeftView_ ? 1 : !show && showingLeftView_ ? -1 : 0;
    left.translate(direction * kLeftPaneShift, 0);
    // Only the left edge moves, so the width changes with it: 1024 points at x 0 become 704 at x
    // 320 on the way in.
    right.adjust(direction * kLeftPaneShift, 0, 0, 0);
    centre.adjust(direction * kLeftPaneShift, 0, 0, 0);
    bottom.adjust(direction * kBottomPaneShift, 0, 0, 0);
    Animation(animate ? kPaneAnimation : 0.0)
        .frame(controls->centerView(), centre)
        .frame(controls->leftView(), left)
        .frame(controls->rightView(), right)
        .frame(controls->bottomView(), bottom)
        .commit();
    // Set only now, because the direction above depends on the old value.
    setShowingLeftView(show);
    store(kLeftControlPaneVisibleKey, show);
}

void MasterControlViewController::toggleBottom(bool show, bool animate)
{
    MasterControlView* controls = masterControlView();
    QRect centre = controls->centerView()->frame();
    QRect bottom = controls->bottomView()->frame();
    const int paneHeight = int(controls->bottomViewHeight());
    // Upwards is negative: with no toolbar band, showing a 178-point pane in a 724-point view
    // takes the centre from 724 to 546 high and lifts the bottom pane from y 724 to 546.
    const int direction = show && !showingBottomView_ ? -1 : !show && showingBottomView_ ? 1 : 0;
    centre.setHeight(centre.height() + direction * paneHeight);
    bottom.translate(0, direction * paneHeight);
    Animation(animate ? kPaneAnimation : 0.0)
        .frame(controls->centerView(), centre)
        .frame(controls->leftView(), controls->leftView()->frame())
        .frame(controls->bottomView(), bottom)
        .commit();
    setShowingBottomView(show);
    // The constructor turns the visible setting back on when the maximised one is stored, so
    // without this a hidden pane would return at the next launch.
    if (!show)
        store(kCuesViewMaximizedKey, false);
    store(kBottomControlPaneVisibleKey, show);
}

void MasterControlViewController::maximizeBottom(bool maximize, bool animate)
{
    MasterControlView* controls = masterControlView();
    QRect centre = controls->centerView()->frame();
    QRect bottom = controls->bottomView()->frame();
    const int height = controls->height();
    if (maximize && !maximizedBottomView_) {
        centre.setHeight(0);
        bottom.setRect(bottom.x(), 0, bottom.width(), height);
    } else if (!maximize && maximizedBottomView_) {
        // Taken from the orientation, since the view's own bottomViewHeight can hold the full
        // height after fitMaximizedGrid. In landscape the cue pane of a 724-point view goes to y
        // 546, 178 high.
        const int paneHeight = int(normalBottomHeight());
        centre.setHeight(height - paneHeight);
        bottom.setRect(bottom.x(), height - paneHeight, bottom.width(), paneHeight);
    }
    Animation(animate ? kPaneAnimation : 0.0)
        .frame(controls->centerView(), centre)
        .frame(controls->bottomView(), bottom)
        .commit();
    setMaximizedBottomView(maximize);
    store(kCuesViewMaximizedKey, maximize);
    // Leaving the maximised state returns to the normal pane, not to a hidden one, so the pane is
    // visible either way.
    setShowingBottomView(true);
    store(kBottomControlPaneVisibleKey, true);
}

void MasterControlViewController::hideBottom()
{
    MasterControlView* controls = masterControlView();
    // Nothing is animated. From the maximised state the centre takes the full height and the cue
    // pane is parked below the edge at its normal height; otherwise only the flags and settings
    // change here.
    if (maximizedBottomView_) {
        const int height = controls->height();
        QRect centre = controls->centerView()->frame();
        QRect bottom = controls->bottomView()->frame();
        centre.setHeight(height);
        bottom.setRect(bottom.x(), height, bottom.width(), int(normalBottomHeight()));
        controls->centerView()->setFrame(centre);
        controls->bottomView()->setFrame(bottom);
    }
    setMaximizedBottomView(false);
    store(kCuesViewMaximizedKey, false);
    setShowingBottomView(false);
    store(kBottomControlPaneVisibleKey, false);
}

// ---- Fitting to the orientation ------------------------------------------------------------

void MasterControlViewController::fitGridAndMixer(bool portrait, float paneHeight)
{
    if (CueGrid* grid = cueGrid())
        layOutGrid(grid, portrait ? kPortraitGrid : kLandscapeGrid);
    // Stored without a layout pass: forceInterfaceOrientation has set the frames itself, and the
    // rotation asks for its pass right after this call.
    masterControlView()->forceBottomViewHeight(paneHeight);
    if (MixerView* mixerView = mixer())
        mixerView->setNumberOfVisibleTracks(portrait ? kPortraitMixerColumns : kLandscapeMixerColumns);
}

void MasterControlViewController::fitMaximizedGrid(bool portrait, float height, bool layOut)
{
    if (CueGrid* grid = cueGrid())
        layOutGrid(grid, portrait ? kMaximizedPortraitGrid : kMaximizedLandscapeGrid);
    if (layOut)
        masterControlView()->setBottomViewHeight(height);
    else
        masterControlView()->forceBottomViewHeight(height);
}

void MasterControlViewController::forceInterfaceOrientation()
{
    MasterControlView* controls = masterControlView();
    const bool portrait = isPortrait(StatusBar::orientation());
    const int height = controls->height();
    const int band = int(controls->toolbarHeight());
    View* centreView = controls->centerView();
    View* bottomView = controls->bottomView();
    if (!maximizedBottomView_) {
        QRect centre = centreView->frame();
        QRect bottom = bottomView->frame();
        const bool bottomShown = portrait || showingBottomView_;
        const float paneHeight
            = portrait ? MasterControlView::kPortraitBottomHeight : MasterControlView::kLandscapeBottomHeight;
        if (!portrait) {
            centre.moveLeft(0);
            bottom.moveLeft(0);
        }
        // In portrait a height of 960 with a band of 44 leaves 576 for the centre; starting at 44
        // it ends at 620, where the cue pane begins.
        centre.setHeight(bottomShown ? height - int(paneHeight) - band : height - band);
        bottom.setRect(bottom.x(), bottomShown ? height - int(paneHeight) : height, bottom.width(), int(paneHeight));
        centreView->setFrame(centre);
        bottomView->setFrame(bottom);
        fitGridAndMixer(portrait, paneHeight);
    } else {
        fitMaximizedGrid(portrait, float(height), false);
    }
    syncPages();
}

void MasterControlViewController::willAnimateRotationToInterfaceOrientation(
    InterfaceOrientation orientation, double duration)
{
    MasterControlView* controls = masterControlView();
    const bool portrait = isPortrait(orientation);
    if (CueGrid* grid = cueGrid())
        grid->unloadAllPages();
    const int height = controls->height();
    const int band = int(controls->toolbarHeight());
    if (!maximizedBottomView_) {
        const float paneHeight
            = portrait ? MasterControlView::kPortraitBottomHeight : MasterControlView::kLandscapeBottomHeight;
        if (portrait || showingBottomView_) {
            QRect centre = controls->centerView()->frame();
            QRect bottom = controls->bottomView()->frame();
            centre.setHeight(height - int(paneHeight) - band);
            bottom.setRect(bottom.x(), height - int(paneHeight), bottom.width(), int(paneHeight));
            Animation(duration).frame(controls->centerView(), centre).frame(controls->bottomView(), bottom).commit();
        }
        fitGridAndMixer(portrait, paneHeight);
        // This one lays out at once, and that pass reads the status bar's orientation, not the
        // argument.
        controls->setBottomViewHeight(paneHeight);
    } else {
        fitMaximizedGrid(portrait, float(height), true);
    }
    syncPages();
}

void MasterControlViewController::didRotateFromInterfaceOrientation(InterfaceOrientation)
{
    NotificationCenter::defaultCenter().post(NotificationName::MainWindowDidRotate);
}

// The page control follows the grid's page count and shows the page of the grid's marked
// cue; the grid then follows the page control, which keeps the page within its count.
void MasterControlViewController::syncPages()
{
    CueGrid* grid = cueGrid();
    if (!grid || !cueScenePageControl_)
        return;
    PageControl* pageControl = cueScenePageControl_;
    pageControl->setNumberOfPages(grid->numberOfTotalPages());
    // Tried in order: the selected cue, the last selected editable cue, the cue at the grid's
    // current start index. With none of them the first page is shown.
    int wanted = 0;
    if (CuePtr cue = grid->selectedCue())
        wanted = grid->pageOfItem(cue);
    else if (CuePtr cue = grid->lastSelectedEditableCue())
        wanted = grid->pageOfItem(cue);
    else if (CuePtr cue = grid->itemAtIndex(grid->currentStartIndex()))
        wanted = grid->pageOfItem(cue);
    pageControl->setCurrentPage(wanted);
    // Read back instead of reusing the wanted page, which the control may have limited: page 4
    // wanted out of 3 pages becomes 2, as pages count from 0.
    const int page = pageControl->currentPage();
    grid->setCurrentPage(page);
    // The neighbours are loaded too. At page 0 this asks for page -1, and at the last page for one
    // past the end.
    for (int loaded : {page - 1, page, page + 1})
        grid->loadScrollViewWithPage(loaded);
    const QList<QWidget*> subviews = subviewsOf(masterControlView()->bottomView());
    // The front child is the grid itself, since cueGrid() found it there, so the list is not
    // empty. Page 2 at a width of 704 scrolls to 1408.
    const int pageWidth = maximizedBottomView_ ? subviews.front()->width() : grid->contentViewWidth();
    grid->setContentOffsetX(pageWidth * page);
}
