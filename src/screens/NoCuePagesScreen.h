/*
 * Stands in the cue pages slot until a real screen is registered, dropping each cue, page and mode
 * it is given and answering each query with zero. Adding cues therefore never raises the page
 * count.
 */
#pragma once

#include "screens/CuePagesScreen.h"

// Cue pages that show nothing: no buttons and no pages.
class NoCuePagesScreen : public CuePagesScreen {
public:
    void setItems(const CueList&) override {}
    void addItem(const CuePtr&) override {}
    void deleteItem(const CuePtr&, bool) override {}
    void setSelectedCue(const CuePtr&) override {}
    void setLastSelectedEditableCue(const CuePtr&) override {}
    int numberOfTotalPages() const override { return 0; }
    double contentOffsetX() const override { return 0; }
    double contentWidth() const override { return 0; }
    void setCurrentPage(int) override {}
    void loadScrollViewWithPage(int) override {}
    void scrollToPage(int, bool) override {}
    void scrollToPageOfItem(const CuePtr&, bool) override {}
    void setIsInEditMode(bool) override {}
    void setIsInLearnInputControlMode(bool) override {}
    // Zero is the answer for every cue, null included, so it does not prove that a page exists:
    // numberOfTotalPages is 0 as well.
    int pageOfItem(const CuePtr&) const override { return 0; }
    void highlightLastSelectedEditableCue() override {}
    void updateButtonStatusForCueScenes() override {}
    void reloadCurrentPages() override {}
    void unloadAllPages() override {}
    void updateCueInfoForCue(const CuePtr&) override {}
};
