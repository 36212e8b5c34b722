/*
 * Lays out the cue list as pages of pads in a sideways scrolling view and builds pages around the
 * current one as they are needed. Page count, content size and pads are all derived from the list,
 * so a change to it calls for a recount before pages are loaded. Scrolling moves the current page
 * along and loads its neighbours. During a drag the pads report by notification: the list is
 * reordered at once, the other pads slide to their new slots, and the drop ends with all pages
 * built afresh.
 */
#include "cues/CueSceneView.h"

#include "cues/CueCursorView.h"
#include "cues/CueSceneDetailView.h"
#include "cues/PagedView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "widgets/QTXScrollView.h"

#include <algorithm>
#include <utility>

namespace {
// A page leaves the cache at once and the screen once the touch that may sit on one of its
// pads has been handled.
void discard(PagedView* view)
{
    if (!view)
        return;
    view->hide();
    view->deleteLater();
}

constexpr double kSlideAnimation = 0.25;
constexpr double kDropAnimation = 0.15;
constexpr int kLabelWidth = 130;
constexpr int kLabelHeight = 36;
constexpr double kLabelFontSize = 18;
constexpr int kCuePagesScrollViewType = 1;
} // namespace

const CueList CueSceneView::emptyItems_;

CueSceneView::CueSceneView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , contentView_(new QTXScrollView(QRect(QPoint(0, 0), frame.size()), this))
{
    setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    contentView_->setScrollViewType(kCuePagesScrollViewType);
    contentView_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    contentView_->setPagingEnabled(true);
    contentView_->show();
    connect(contentView_, &ScrollView::didScroll, this, &CueSceneView::scrolled);
    // Distant pages are kept while the finger is dragging and go when it lets go.
    connect(contentView_, &ScrollView::didEndDragging, this, &CueSceneView::unloadPages);
    connect(contentView_, &ScrollView::willBeginScrollingAnimation, this, &CueSceneView::showPicturesOfPagesSlidingIn);
    connect(contentView_, &ScrollView::didEndScrollingAnimation, this, [this] {
        // Until the slide has ended this flag keeps scrolled() from taking the pages passed on the
        // way for the current one.
        pageControlUsed_ = false;
        dropPagePictures();
    });
    loadScrollViewWithPage(0);
    updateContentSize();

    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(
        CueSceneDetailView::kStartedReorderingNotification, nullptr, [this] { startedReordering(); }, this);
    center.addObserver(
        CueSceneDetailView::kIsReorderingNotification, nullptr, [this](CueSceneDetailView* pad) { isReordering(pad); },
        this);
    center.addObserver(
        CueSceneDetailView::kFinishedReorderingNotification, nullptr,
        [this](CueSceneDetailView* pad) { finishedReordering(pad); }, this);
    center.addObserver(
        kUpdateCueButtonImagesNotification, nullptr, [this] { updateButtonStatusForCueScenes(); }, this);
}

CueSceneView::~CueSceneView()
{
    // The handlers capture this view, so they must be gone before it is.
    NotificationCenter::defaultCenter().removeObserver(this);
}

double CueSceneView::contentOffsetX() const
{
    return contentView_->contentOffset().x();
}

double CueSceneView::contentWidth() const
{
    return contentView_->width();
}

// Comes first after a change to the list: the content size and the range check for pages both use
// this number.
void CueSceneView::recountPages()
{
    numberOfTotalPages_ = layout().numberOfPages(int(items().size()));
}

void CueSceneView::updateContentSize()
{
    const CuePageLayout shape = layout();
    contentView_->setContentSize(
        QSize(numberOfTotalPages_ * shape.pageWidth(), shape.rows() * CuePageLayout::kPadHeight));
}

void CueSceneView::setCurrentPage(int page)
{
    currentPage_ = page;
    // Starts one page before the current one: with 12 pads per page, page 2 gives index 12, while
    // page 0 is held at 0 instead of -12.
    currentStartIndex_ = std::max(0, (page - 1) * layout().perPage());
}

PagedView* CueSceneView::cachedPage(int page) const
{
    // Searches from the page built last. An entry whose page Qt has deleted reads as null and is
    // passed over.
    for (auto view = pageViews_.rbegin(); view != pageViews_.rend(); ++view) {
        if (*view && (*view)->page() == page)
            return *view;
    }
    return nullptr;
}

void CueSceneView::loadScrollViewWithPage(int page)
{
    // Lets loadPageWindow() ask for the neighbours of the first and last page without checking.
    if (page < 0 || page >= numberOfTotalPages_)
        return;
    PagedView* view = cachedPage(page);
    if (!view) {
        view = new PagedView(QRect(), contentView_->contentView());
        view->setPage(page);
        pageViews_.emplace_back(view);
        const CuePageLayout shape = layout();
        const int count = int(items().size());
        for (int slot = 0; slot < shape.perPage(); ++slot) {
            auto* pad = new CueSceneDetailView(shape.padFrame(slot), view);
            // A page built during a drag must match the others, whose delete buttons
            // startedReordering() made transparent.
            if (currentlyDragging_)
                pad->deleteButton()->setAlpha(0.0);
            // With 12 slots per page, slot 3 of page 2 shows the cue at index 27, numbered 28.
            // Slots past the end of the list stay empty.
            const int index = page * shape.perPage() + slot;
            pad->setShowsBackground(count > 0);
            if (index < count) {
                pad->setRepresentedItem(items()[index]);
                pad->setCueLoaded(true);
                pad->setIsInEditMode(isInEditMode_);
                // Setting learn mode, even to off, would make the pad button take touches again
                // and so undo edit mode.
                if (!isInEditMode_)
                    pad->setIsInLearnInputControlMode(isInLearnInputControlMode_);
                pad->setNumber(index + 1);
            }
            pad->show();
        }
        // Under a page raised for a dragged pad; lowering a built page again would repaint it.
        view->lower();
    }
    // Repeated for a page already built, since its place depends on the present width: page 2
    // stands at x 2000 when the view is 1000 wide.
    view->setFrame(QRect(page * contentView_->width(), 0, contentView_->width(), contentView_->height()));
    view->show();
}

void CueSceneView::loadPageWindow()
{
    for (int page : {currentPage_ - 1, currentPage_, currentPage_ + 1})
        loadScrollViewWithPage(page);
}

void CueSceneView::unloadPages()
{
    std::erase_if(pageViews_, [this](const QPointer<PagedView>& view) {
        if (!view)
            return true;
        // The same window that loadPageWindow() builds: on page 4, pages 3 to 5 stay and page 6
        // goes.
        if (std::abs(view->page() - currentPage_) <= 1)
            return false;
        discard(view);
        return true;
    });
}

void CueSceneView::unloadAllPages()
{
    for (const QPointer<PagedView>& view : pageViews_)
        discard(view);
    pageViews_.clear();
}

void CueSceneView::unloadPage(int page)
{
    const auto found = std::find_if(pageViews_.begin(), pageViews_.end(),
        [page](const QPointer<PagedView>& view) { return view && view->page() == page; });
    if (found == pageViews_.end())
        return;
    discard(*found);
    pageViews_.erase(found);
}

// The pages already loaded show the cues of the list before (an opened project's cues would
// never reach the current page), so every page is built anew.
void CueSceneView::setItems(const CueList& cues)
{
    // Just the address is kept. The caller's list must stay alive, and later changes to it are
    // seen here at once, though not by pads already built.
    items_ = &cues;
    unloadAllPages();
    recountPages();
    loadPageWindow();
    updateContentSize();
    updateButtonStatusForCueScenes();
    // An existing label would make the next call return early, and over a filled list it has to go
    // anyway.
    removeZeroCuesLabel();
    showNoCuesLabelIfEmpty(false);
}

void CueSceneView::reloadCurrentPages()
{
    // A dragged pad has switched scrolling off; after a drop this turns it on again.
    contentView_->setScrollEnabled(true);
    unloadAllPages();
    // Rebuilds around currentPage_, which setItems() leaves as it is, so a caller corrects the
    // page beforehand.
    if (items_)
        setItems(*items_);
    loadPageWindow();
}

// Builds at most one label, and none over a list with cues. deleteItem() passes true, so removing
// the last cue shows the label even when avoidAddingZeroCuesLabel_ is set.
void CueSceneView::showNoCuesLabelIfEmpty(bool evenIfAvoided)
{
    if (!items().empty() || (avoidAddingZeroCuesLabel_ && !evenIfAvoided) || noCuesLabel_)
        return;
    noCuesLabel_ = new Label(QRect(int(std::lround(width() * 0.5 - kLabelWidth / 2.0)),
                                 int(std::lround(height() * 0.5 - kLabelHeight / 2.0)), kLabelWidth, kLabelHeight),
        this);
    noCuesLabel_->setFont(Fonts::boldSystem(kLabelFontSize));
    noCuesLabel_->setBackgroundColor(Qt::black);
    noCuesLabel_->setTextColor(Qt::white);
    noCuesLabel_->setTextAlignment(Qt::AlignCenter);
    noCuesLabel_->setText(kNoCuesText);
    // With all four margins flexible the label stays centred when the view changes size.
    noCuesLabel_->setAutoresizingMask(Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin
        | Autoresizing::FlexibleTopMargin | Autoresizing::FlexibleBottomMargin);
    noCuesLabel_->show();
}

void CueSceneView::removeZeroCuesLabel()
{
    delete noCuesLabel_;
    noCuesLabel_ = nullptr;
}

// The page's children also include the pads' cursors, which the cast leaves out. The order is Qt's
// stacking order, so it matches the slots until a pad is raised for a drag.
std::vector<CueSceneDetailView*> CueSceneView::padsOf(const PagedView* page) const
{
    std::vector<CueSceneDetailView*> pads;
    if (!page)
        return pads;
    for (QObject* child : page->children()) {
        if (auto* pad = qobject_cast<CueSceneDetailView*>(child))
            pads.push_back(pad);
    }
    return pads;
}

std::vector<CueSceneDetailView*> CueSceneView::allPads() const
{
    std::vector<CueSceneDetailView*> pads;
    for (const QPointer<PagedView>& view : pageViews_) {
        const auto own = padsOf(view);
        pads.insert(pads.end(), own.begin(), own.end());
    }
    return pads;
}

// Compares pointers, not names, and returns -1 for a cue that is not in the list.
int CueSceneView::indexOf(const CuePtr& cue) const
{
    const auto found = std::find(items().begin(), items().end(), cue);
    return found == items().end() ? -1 : int(found - items().begin());
}

// Expects the cue to be at the end of the list already, because the page to show and the pad's
// number are taken from the list's size.
void CueSceneView::addItem(const CuePtr& cue)
{
    removeZeroCuesLabel();
    recountPages();
    updateContentSize();
    const int last = numberOfTotalPages_ - 1;
    setCurrentPage(last);
    contentView_->setContentOffset(QPoint(last * contentView_->width(), 0), true);
    PagedView* page = cachedPage(last);
    // A page built now picks up the new cue from the list by itself; a cached page needs its next
    // empty pad filled below.
    if (!page) {
        loadScrollViewWithPage(last);
        return;
    }
    const int count = int(items().size());
    for (CueSceneDetailView* pad : padsOf(page)) {
        // Pads built while the list was empty were given no background.
        pad->setShowsBackground(true);
        // On a page without a drag the pads come in slot order, so the first empty one is the slot
        // after the last cue.
        if (!pad->cueLoaded() && cue && !pad->representedItem()) {
            pad->setCueLoaded(true);
            pad->setNumber(count);
            pad->addItem(cue);
            pad->setIsInEditMode(isInEditMode_);
            break;
        }
    }
}

// The cue has already left the list: the pages are built afresh from it, one page fewer
// when the last page emptied.
void CueSceneView::deleteItem(const CuePtr&, bool)
{
    const int before = numberOfTotalPages_;
    recountPages();
    // Without this the current page would lie past the end: when 3 pages become 2, page 2 turns
    // into page 1.
    if (numberOfTotalPages_ < before && currentPage_ >= numberOfTotalPages_)
        setCurrentPage(numberOfTotalPages_ - 1);
    reloadCurrentPages();
    // Jumps without animation, as the content may have become narrower than the old offset needs.
    contentView_->setContentOffset(QPoint(currentPage_ * contentView_->width(), 0));
    showNoCuesLabelIfEmpty(true);
}

// The pages are built before the slide starts, so that those sliding in slide as pictures.
void CueSceneView::scrollToPage(int page, bool animated)
{
    // Set first, because loadPageWindow() builds around it.
    setCurrentPage(page);
    loadPageWindow();
    contentView_->setContentOffset(QPoint(page * width(), 0), animated);
}

// A page that slides into view is drawn once, as a picture, for the slide; the pages shown
// already are copied along as the window shows them.
void CueSceneView::showPicturesOfPagesSlidingIn(const QPoint& target)
{
    if (!contentView_->scrollsByCopying())
        return;
    const int shownLeft = contentView_->contentOffset().x();
    const QRect shown(shownLeft, 0, contentView_->width(), contentView_->height());
    // Covers the window at the start, at the end and in between. Sliding from 0 to 1000 in a view
    // 1000 wide gives 0 to 2000: page 1 lies inside it but outside the shown part and becomes a
    // picture, while page 0 does not.
    const QRect swept = shown.united(shown.translated(target.x() - shownLeft, 0));
    for (const QPointer<PagedView>& view : pageViews_) {
        if (view && view->isVisible() && swept.intersects(view->geometry()) && !shown.contains(view->geometry()))
            view->showPicture(contentView_->contentPattern());
    }
}

void CueSceneView::dropPagePictures()
{
    for (const QPointer<PagedView>& view : pageViews_) {
        if (view)
            view->dropPicture();
    }
}

void CueSceneView::scrollToPageOfItem(const CuePtr& cue, bool animated)
{
    const int page = pageOfItem(cue);
    if (page == currentPage_)
        return;
    scrollToPage(page, animated);
    pageControlUsed_ = false;
    // The current page has been set already, so scrolled() finds no change on arrival and would
    // not post this.
    NotificationCenter::defaultCenter().post(NotificationName::UpdateCueScenePageControl);
}

int CueSceneView::pageOfItem(const CuePtr& cue) const
{
    return layout().pageOfIndex(indexOf(cue));
}

// A fade asks for its pad at every step: the pad found last is looked at first.
CueSceneDetailView* CueSceneView::detailViewForItem(const CuePtr& cue) const
{
    // The remembered pad must still show this cue and stand on a cached page. Pads of a discarded
    // page live on until Qt deletes them, and progress shown there would be invisible.
    if (lastPadFound_ && lastPadFound_->representedItem() == cue && isLoadedPage(lastPadFound_->parent()))
        return lastPadFound_;
    for (CueSceneDetailView* pad : allPads()) {
        if (pad->representedItem() == cue) {
            lastPadFound_ = pad;
            return pad;
        }
    }
    return nullptr;
}

bool CueSceneView::isLoadedPage(const QObject* view) const
{
    return std::any_of(
        pageViews_.begin(), pageViews_.end(), [view](const QPointer<PagedView>& page) { return page.data() == view; });
}

void CueSceneView::setIsInEditMode(bool editing)
{
    // Kept for pages built later; the pads that exist are told right away.
    isInEditMode_ = editing;
    for (CueSceneDetailView* pad : allPads())
        pad->setIsInEditMode(editing);
}

void CueSceneView::setIsInLearnInputControlMode(bool learning)
{
    isInLearnInputControlMode_ = learning;
    for (CueSceneDetailView* pad : allPads())
        pad->setIsInLearnInputControlMode(learning);
}

void CueSceneView::highlightLastSelectedEditableCue()
{
    if (!lastSelectedEditableCue_)
        return;
    for (CueSceneDetailView* pad : allPads()) {
        // Changes the look of the pad alone. The next updateButtonStatusForCueScenes() replaces it
        // with the cue's own flag.
        if (pad->representedItem() == lastSelectedEditableCue_)
            pad->setIsActive(true);
    }
}

void CueSceneView::updateButtonStatusForCueScenes()
{
    for (CueSceneDetailView* pad : allPads()) {
        if (const CuePtr cue = pad->representedItem())
            pad->setIsActive(cue->isActive());
    }
}

void CueSceneView::updateCueInfoForCue(const CuePtr& cue)
{
    for (CueSceneDetailView* pad : allPads()) {
        if (pad->representedItem() == cue)
            pad->updateCueInfo();
    }
}

void CueSceneView::setCueProgress(const CuePtr& from, const CuePtr& to, float percentComplete)
{
    // Null is ruled out before each lookup, since a null cue would match an empty pad. The pad
    // faded from serves when the one faded to is not built.
    CueSceneDetailView* pad = to ? detailViewForItem(to) : nullptr;
    if (!pad && from)
        pad = detailViewForItem(from);
    if (pad)
        pad->showProgress(percentComplete);
}

// While the finger drags the pages, the page shown follows the offset.
void CueSceneView::scrolled()
{
    // A dragged pad sets the page in isReordering(), and a slide from the page control has its
    // target set beforehand; following the offset would interfere with both.
    if (currentlyDragging_ || pageControlUsed_)
        return;
    const int page = CuePageLayout::scrollPage(contentOffsetX(), contentView_->width());
    if (page == currentPage_)
        return;
    setCurrentPage(page);
    loadPageWindow();
    NotificationCenter::defaultCenter().post(NotificationName::UpdateCueScenePageControl);
}

// ---- Reordering ----------------------------------------------------------------------------

void CueSceneView::startedReordering()
{
    currentlyDragging_ = true;
    dragMovedACue_ = false;
    // Made transparent instead of hidden, so that the visibility set by edit mode survives and the
    // drop just has to restore the alpha.
    for (CueSceneDetailView* pad : allPads())
        pad->deleteButton()->setAlpha(0.0);
}

void CueSceneView::isReordering(CueSceneDetailView* pad)
{
    const CuePtr cue = pad ? pad->representedItem() : nullptr;
    const int from = indexOf(cue);
    // Reordering needs the editable list to be the very one shown; in any other list the indices
    // worked out from the pads would mean other cues.
    if (from < 0 || !editableItems_ || editableItems_ != items_)
        return;
    const double contentWidth = contentView_->contentSize().width();
    // Cut down to a whole page: offset 1500 in content 3000 wide with 3 pages gives 1.5, so page
    // 1. During a flip to the right the new page counts once it is fully reached.
    const int page = contentWidth > 0 ? int(contentOffsetX() / contentWidth * numberOfTotalPages_) : 0;
    setCurrentPage(page);
    const auto pads = padsOf(cachedPage(page));
    const int filled
        = int(std::count_if(pads.begin(), pads.end(), [](const CueSceneDetailView* p) { return p->cueLoaded(); }));
    const std::optional<int> to = layout().targetIndex(pad->pointInWindow(), page, filled, int(items().size()));
    if (!to || *to == from)
        return;
    CueList& list = *editableItems_;
    // The target is the final index, so it needs no correction after the removal: moving index 2
    // to 5 turns A B C D E F into A B D E F C. The local pointer keeps the cue alive in between,
    // as pads hold theirs weakly.
    list.erase(list.begin() + from);
    list.insert(list.begin() + *to, cue);
    dragMovedACue_ = true;
    NotificationCenter::defaultCenter().post(NotificationName::ShowContentDidChange);
    slidePadsToTheirSlots(pad);
}

// Every other pad showing a cue slides to the slot of its cue's new index; a pad whose cue
// moved to a neighbouring page parks just beside its own page.
void CueSceneView::slidePadsToTheirSlots(const CueSceneDetailView* dragged)
{
    const CuePageLayout shape = layout();
    for (const QPointer<PagedView>& view : pageViews_) {
        if (!view)
            continue;
        Animation slide(kSlideAnimation);
        for (CueSceneDetailView* pad : padsOf(view)) {
            const int index = indexOf(pad->representedItem());
            if (pad == dragged || index < 0)
                continue;
            // With 12 slots, page 1 holds indexes 12 to 23: index 11 gives -1, just before the
            // page, and index 40 gives 28, held at 12, just after it.
            const int slot = std::clamp(index - view->page() * shape.perPage(), -1, shape.perPage());
            slide.frame(pad, shape.padFrame(slot));
        }
        slide.commit();
    }
}

void CueSceneView::finishedReordering(CueSceneDetailView* pad)
{
    if (!pad)
        return;
    PagedView* page = cachedPage(currentPage_);
    // After a flip the pad still belongs to the page it was lifted from. Changing its parent also
    // brings its cursor over, through the pad's parent event.
    if (page && pad->parentWidget() != page) {
        pad->setParent(page);
        // The current page fills the window, so the point in the grid serves as a point on the
        // page. show() is needed because Qt hides a reparented widget.
        pad->move(pad->pointInWindow());
        pad->show();
    }
    const CuePageLayout shape = layout();
    // A pad whose cue is no longer in the list counts as index 0, so it still gets a place to
    // land.
    const int index = std::max(0, indexOf(pad->representedItem()));
    const int slot = std::clamp(index - currentPage_ * shape.perPage(), -1, shape.perPage());
    Animation drop(kDropAnimation);
    // Takes back the lift, which had made both the pad and its separate cursor translucent.
    drop.frame(pad, shape.padFrame(slot)).alpha(pad, 1.0).alpha(pad->cursorView(), 1.0);
    for (CueSceneDetailView* other : allPads())
        drop.alpha(other->deleteButton(), 1.0);
    // Cleared before the rebuild, or the new pads would come with transparent delete buttons.
    currentlyDragging_ = false;
    // What shows the cues by their place (the cover flow outside) follows the new order.
    if (std::exchange(dragMovedACue_, false))
        NotificationCenter::defaultCenter().post(NotificationName::CueOrderDidChange);
    drop.commit([this] {
        // The rebuild discards the pads just animated, so it waits for the event loop, after the
        // animation's completion handler has returned.
        QMetaObject::invokeMethod(
            this, [this] { reloadCurrentPages(); }, Qt::QueuedConnection);
    });
}
