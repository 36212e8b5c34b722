#pragma once

#include "cues/StackItemEditor.h"
#include "cues/StackRowPictures.h"
#include "cues/StackTableView.h"
#include "platform/uikit/ViewController.h"

#include <functional>

class MovingSelectionUIView;
class StackCuesPasteableTableView;
class StackEditMenu;
class StackTableViewCell;
class StacksPlayUITableView;

// The right half of the stack playback screen: the items of one stack in playing order, the
// selection bar over the current item with its hold pie and transition bar, and the edit
// menu. The list's edits are done by StackItemEditor; this class keeps the views in step.
class StackPlayViewController : public ViewController, public StackTableView::DataSource {
    Q_OBJECT
public:
    static constexpr char kDefaultTracksImageName[] = "cuestack_default_tracks.png";
    static constexpr char kDefaultInputImageName[] = "cuestack_default_input.png";

    StackPlayViewController();
    ~StackPlayViewController() override;

    StackItemEditor& editor() { return editor_; }
    std::shared_ptr<QTXOstrellaCueStack> playbackStack() const { return editor_.playbackStack(); }
    // Items added from the select-cues list: the list shows the last one, and on the current
    // stack the bar stands over the selected item.
    void appendItems(const std::vector<std::shared_ptr<QTXOstrellaCueStackItem>>& items);
    void setPlaybackStack(std::shared_ptr<QTXOstrellaCueStack> stack) { editor_.setPlaybackStack(std::move(stack)); }
    bool isPlaying() const { return isPlaying_; }
    void setIsPlaying(bool playing) { isPlaying_ = playing; }
    void setIsCurrentPlayingStack(bool current) { editor_.setIsCurrentPlayingStack(current); }
    bool isEditing() const { return editor_.isEditing(); }

    int selectedCueIndex() const { return editor_.selectedCueIndex(); }
    // Selects the item and moves the bar there, scrolling the list to it when the operator
    // has not just dragged it.
    void setSelectedCueIndex(int index);
    // Stores the index only.
    void updateSelectedCueIndex(int index) { editor_.setSelectedCueIndex(index); }
    // Puts the bar over the row at once; the index is not stored.
    void setSelectedStackIndex(int row);
    void showSelectionViewAnimated(bool animated);
    void hideSelectionView();
    void hideSelectionSubViews();
    void showTransitionProgress();
    void hideTransitionProgress();
    void showCueProgress();
    void hideCueProgress();
    void updateCurrentTransitionProgress(float fraction);
    void updateCurrentCueProgress(float fraction);
    void resetPosition();
    void finishClearAll();
    void editSavedFiles();
    void finishEditSavedFiles();

    // The edit menu's commands over the item under the menu.
    void copy();
    void cut();
    void paste();
    StackEditMenu* editMenu() const { return editMenu_; }
    // Asked before a selection move scrolls the list: whether the host shows an item's detail.
    void setItemDetailShown(std::function<bool()> shown) { itemDetailShown_ = std::move(shown); }

    StackCuesPasteableTableView* tableView();
    StacksPlayUITableView* masterTableView();
    MovingSelectionUIView* selectionView();
    void reloadList();

    int numberOfRows() const override;
    TableViewCell* cellForRow(StackTableView& table, int row) override;
    void didSelectRow(int row) override;
    void commitDelete(int row) override;
    void moveRow(int from, int to) override;

protected:
    void loadView() override;

private:
    QRect barFrameForRow(int row) const;
    void moveBar(const QRect& target, double seconds);
    void scrollToSelection(const QRect& target, int row);
    void launchMenuFromRow(StackTableViewCell* cell);
    void launchMenuFromEmptyArea(const QPointF& point);
    void performMenuCommand(int command);

    StackItemEditor editor_;
    bool isPlaying_ = false;
    double lastScrollTime_;
    std::function<bool()> itemDetailShown_;
    std::shared_ptr<QTXOstrellaCueStackItem> currentSelectedItemForEdit_;
    StacksPlayUITableView* masterTableView_ = nullptr;
    StackCuesPasteableTableView* tableView_ = nullptr;
    MovingSelectionUIView* selectionView_ = nullptr;
    StackEditMenu* editMenu_ = nullptr;
    StackRowPictures rowPictures_;
};
