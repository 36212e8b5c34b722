#pragma once

#include "show/ShowTypes.h"

// What the application controller needs of the paged cue buttons.
class CuePagesScreen {
public:
    virtual ~CuePagesScreen() = default;

    // Keeps showing this very list (no copy) and lays its buttons out page by page.
    virtual void setItems(const CueList& cues) = 0;
    // Adds the button of a cue already appended to the list.
    virtual void addItem(const CuePtr& cue) = 0;
    // Removes the button of a cue that has already left the list and lays the pages out
    // again.
    virtual void deleteItem(const CuePtr& cue, bool animate) = 0;
    // The marks of the selected and of the editable cue; null clears them.
    virtual void setSelectedCue(const CuePtr& cue) = 0;
    virtual void setLastSelectedEditableCue(const CuePtr& cue) = 0;
    virtual int numberOfTotalPages() const = 0;
    // The horizontally paging content: its scroll offset and its width.
    virtual double contentOffsetX() const = 0;
    virtual double contentWidth() const = 0;
    // A page past the last one means the last page.
    virtual void setCurrentPage(int page) = 0;
    virtual void loadScrollViewWithPage(int page) = 0;
    virtual void scrollToPage(int page, bool animated) = 0;
    // Scrolls to the page that holds the cue, when it is not the page shown.
    virtual void scrollToPageOfItem(const CuePtr& cue, bool animated) = 0;
    // Edit mode of the cue pages and of every cue button built.
    virtual void setIsInEditMode(bool editing) = 0;
    // Learn mode of the cue pages and of every cue button.
    virtual void setIsInLearnInputControlMode(bool learning) = 0;
    // The page that holds the cue (a cue of the list).
    virtual int pageOfItem(const CuePtr& cue) const = 0;
    // Marks the buttons of the editable cue as switched on.
    virtual void highlightLastSelectedEditableCue() = 0;
    // Every built button takes its cue's on/off state.
    virtual void updateButtonStatusForCueScenes() = 0;
    // Builds the pages around the current one afresh from the list.
    virtual void reloadCurrentPages() = 0;
    virtual void unloadAllPages() = 0;
    // The buttons of the cue show its name and type afresh.
    virtual void updateCueInfoForCue(const CuePtr& cue) = 0;
};
