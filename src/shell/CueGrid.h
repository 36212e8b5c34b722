#pragma once

#include "show/ShowTypes.h"

// What the master controls need of the cue grid that the cue pages put into the bottom pane
// (as its first subview): its page layout, its pages and its marked cues.
class CueGrid {
public:
    virtual ~CueGrid() = default;

    virtual void setNumberOfRows(int rows) = 0;
    virtual void setCuesPerRow(int cues) = 0;
    // Sets its items again to themselves, which rebuilds its pages for the new layout.
    virtual void reloadItems() = 0;
    virtual int numberOfTotalPages() const = 0;

    virtual CuePtr selectedCue() const = 0;
    virtual CuePtr lastSelectedEditableCue() const = 0;
    virtual int numberOfItems() const = 0;
    virtual CuePtr itemAtIndex(int index) const = 0;
    virtual int currentStartIndex() const = 0;
    virtual int pageOfItem(const CuePtr& cue) const = 0;

    virtual void setCurrentPage(int page) = 0;
    virtual void loadScrollViewWithPage(int page) = 0;
    virtual void unloadAllPages() = 0;
    // The width of the paging content's bounds, and scrolling it without animation.
    virtual int contentViewWidth() const = 0;
    virtual void setContentOffsetX(int x) = 0;
    virtual void removeZeroCuesLabel() = 0;
};
