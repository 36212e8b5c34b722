/*
 * Gives the master controls their access to the cue pages and turns pages for the page control,
 * mostly by passing calls on to the scrolling content view.
 */
#include "shell/CuePagesGrid.h"

#include "widgets/InterfaceOrientation.h"
#include "widgets/QTXScrollView.h"

void CuePagesGrid::reloadItems()
{
    // The orientation is set before the items, so the pages are rebuilt for the current layout.
    setLandscape(isLandscape(StatusBar::orientation()));
    unloadAllPages();
    setItems(items());
}

CuePtr CuePagesGrid::itemAtIndex(int index) const
{
    return index >= 0 && index < int(items().size()) ? items()[index] : nullptr;
}

int CuePagesGrid::contentViewWidth() const
{
    return contentView()->width();
}

void CuePagesGrid::setContentOffsetX(int x)
{
    contentView()->setContentOffset(QPoint(x, 0));
}

void CuePagesGrid::changePage(PageControl* pageControl)
{
    if (contentView()->isDragging())
        return;
    const int page = pageControl->currentPage();
    CueSceneView::setCurrentPage(page);
    // The neighbours are loaded as well, before the animated scroll starts.
    for (int loaded : {page - 1, page, page + 1})
        CueSceneView::loadScrollViewWithPage(loaded);
    setPageControlUsed(true);
    contentView()->setContentOffset(QPoint(contentView()->width() * page, 0), true);
}
