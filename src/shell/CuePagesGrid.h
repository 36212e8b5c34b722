#pragma once

#include "cues/CueSceneView.h"
#include "shell/CueGrid.h"
#include "shell/MasterControlViewController.h"

// The cue pages as the main window holds them: the master controls lay them out through
// CueGrid, and the page control under them turns their pages.
class CuePagesGrid : public CueSceneView, public CueGrid, public MasterControlDelegate {
    Q_OBJECT
public:
    using CueSceneView::CueSceneView;

    void setNumberOfRows(int rows) override { CueSceneView::setNumberOfRows(rows); }
    void setCuesPerRow(int cues) override { CueSceneView::setCuesPerRow(cues); }
    void reloadItems() override;
    int numberOfTotalPages() const override { return CueSceneView::numberOfTotalPages(); }
    CuePtr selectedCue() const override { return CueSceneView::selectedCue(); }
    CuePtr lastSelectedEditableCue() const override { return CueSceneView::lastSelectedEditableCue(); }
    int numberOfItems() const override { return int(items().size()); }
    CuePtr itemAtIndex(int index) const override;
    int currentStartIndex() const override { return CueSceneView::currentStartIndex(); }
    int pageOfItem(const CuePtr& cue) const override { return CueSceneView::pageOfItem(cue); }
    void setCurrentPage(int page) override { CueSceneView::setCurrentPage(page); }
    void loadScrollViewWithPage(int page) override { CueSceneView::loadScrollViewWithPage(page); }
    void unloadAllPages() override { CueSceneView::unloadAllPages(); }
    int contentViewWidth() const override;
    void setContentOffsetX(int x) override;
    void removeZeroCuesLabel() override { CueSceneView::removeZeroCuesLabel(); }

    // The page control was tapped: its page is scrolled to, unless the pages are moving.
    void changePage(PageControl* pageControl) override;
};
