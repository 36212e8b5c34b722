#pragma once

#include "cues/CuePageLayout.h"
#include "platform/foundation/Topic.h"
#include "platform/uikit/View.h"
#include "screens/CuePagesScreen.h"

#include <QPointer>

#include <vector>

class CueSceneDetailView;
class Label;
class PagedView;
class QTXScrollView;

// The cue pages: every cue of the show as a pad, page by page in a horizontally paging area.
// Only the current page and its neighbours are built; built pages stay cached by index until
// the scrolling comes to rest. The items are the show's cue list itself: in edit mode a
// dragged pad moves its cue in that list as it crosses slots.
class CueSceneView : public View, public CuePagesScreen {
    Q_OBJECT
public:
    static constexpr QLatin1String kNoCuesText{"No Cues"};
    // Posted by the preferences when the cue picture setting changes.
    static constexpr Topic<NoPayload> kUpdateCueButtonImagesNotification{"UpdateCueButtonImages"};

    explicit CueSceneView(const QRect& frame, QWidget* parent = nullptr);
    ~CueSceneView() override;

    // The list the drags reorder: the one set as items, which the owner may change.
    void setEditableItems(CueList* items) { editableItems_ = items; }
    const CueList& items() const { return items_ ? *items_ : emptyItems_; }
    QTXScrollView* contentView() const { return contentView_; }
    int numberOfRows() const { return rows_; }
    void setNumberOfRows(int rows) { rows_ = rows; }
    int cuesPerRow() const { return cuesPerRow_; }
    void setCuesPerRow(int cues) { cuesPerRow_ = cues; }
    // Four rows stand further apart in landscape.
    void setLandscape(bool landscape) { landscape_ = landscape; }
    CuePageLayout layout() const { return CuePageLayout(rows_, cuesPerRow_, landscape_); }
    int currentPage() const { return currentPage_; }
    int currentStartIndex() const { return currentStartIndex_; }
    bool isInEditMode() const { return isInEditMode_; }
    bool isInLearnInputControlMode() const { return isInLearnInputControlMode_; }
    bool currentlyDragging() const { return currentlyDragging_; }
    // Set while the page control's scroll runs, so that its passing pages do not move the
    // page control back; cleared when the scroll arrives or the pages scroll to a cue.
    bool pageControlUsed() const { return pageControlUsed_; }
    void setPageControlUsed(bool used) { pageControlUsed_ = used; }
    CuePtr selectedCue() const { return selectedCue_; }
    CuePtr lastSelectedEditableCue() const { return lastSelectedEditableCue_; }
    void setAvoidAddingZeroCuesLabel(bool avoid) { avoidAddingZeroCuesLabel_ = avoid; }
    void removeZeroCuesLabel();
    Label* noCuesLabel() const { return noCuesLabel_; }

    // The pages built, in the order built.
    const std::vector<QPointer<PagedView>>& pageViews() const { return pageViews_; }
    PagedView* cachedPage(int page) const;
    // The first built pad showing the cue.
    CueSceneDetailView* detailViewForItem(const CuePtr& cue) const;
    void unloadPages();
    void unloadPage(int page);
    void setCueProgress(const CuePtr& from, const CuePtr& to, float percentComplete);

    // What the controller asks.
    void setItems(const CueList& cues) override;
    void addItem(const CuePtr& cue) override;
    void deleteItem(const CuePtr& cue, bool animate) override;
    void setSelectedCue(const CuePtr& cue) override { selectedCue_ = cue; }
    void setLastSelectedEditableCue(const CuePtr& cue) override { lastSelectedEditableCue_ = cue; }
    int numberOfTotalPages() const override { return numberOfTotalPages_; }
    double contentOffsetX() const override;
    double contentWidth() const override;
    void setCurrentPage(int page) override;
    void loadScrollViewWithPage(int page) override;
    void scrollToPage(int page, bool animated) override;
    void scrollToPageOfItem(const CuePtr& cue, bool animated) override;
    void setIsInEditMode(bool editing) override;
    void setIsInLearnInputControlMode(bool learning) override;
    int pageOfItem(const CuePtr& cue) const override;
    void highlightLastSelectedEditableCue() override;
    void updateButtonStatusForCueScenes() override;
    void reloadCurrentPages() override;
    void unloadAllPages() override;
    void updateCueInfoForCue(const CuePtr& cue) override;

private:
    void recountPages();
    void updateContentSize();
    void loadPageWindow();
    void showNoCuesLabelIfEmpty(bool evenIfAvoided);
    std::vector<CueSceneDetailView*> padsOf(const PagedView* page) const;
    std::vector<CueSceneDetailView*> allPads() const;
    bool isLoadedPage(const QObject* view) const;
    int indexOf(const CuePtr& cue) const;
    void scrolled();
    void showPicturesOfPagesSlidingIn(const QPoint& target);
    void dropPagePictures();
    void startedReordering();
    void isReordering(CueSceneDetailView* pad);
    void finishedReordering(CueSceneDetailView* pad);
    void slidePadsToTheirSlots(const CueSceneDetailView* dragged);

    static const CueList emptyItems_;
    const CueList* items_ = nullptr;
    CueList* editableItems_ = nullptr;
    QTXScrollView* contentView_;
    int numberOfTotalPages_ = 1;
    int rows_ = 2;
    int cuesPerRow_ = 6;
    bool landscape_ = false;
    int currentPage_ = 0;
    int currentStartIndex_ = 0;
    Label* noCuesLabel_ = nullptr;
    std::vector<QPointer<PagedView>> pageViews_;
    mutable QPointer<CueSceneDetailView> lastPadFound_;
    bool isInEditMode_ = false;
    bool isInLearnInputControlMode_ = false;
    bool currentlyDragging_ = false;
    bool dragMovedACue_ = false;
    bool pageControlUsed_ = false;
    bool avoidAddingZeroCuesLabel_ = false;
    CuePtr selectedCue_;
    CuePtr lastSelectedEditableCue_;
};
