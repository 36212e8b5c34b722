#pragma once

#include "cues/StackListEditor.h"
#include "cues/StackRowPictures.h"
#include "cues/StackTableView.h"
#include "platform/uikit/ViewController.h"

#include <functional>
#include <memory>

class Button;
class MovingSelectionUIView;
class StackEditMenu;
class StackPlayViewController;
class StackTableViewCell;
class StacksPasteableTableView;
class StacksUITableView;

// The left half of the stack playback screen: every stack of the show with its name, total
// time, item count and picture; a selection bar with a play icon over the current stack and a
// dashed box around the stack the right half shows. It creates and fills the right half. The
// list's edits are done by StackListEditor; this class keeps the views in step.
class MultiStackPlayViewController : public ViewController, public StackTableView::DataSource {
    Q_OBJECT
public:
    static constexpr int kBarWidth = 320;
    static constexpr double kMoveSeconds = 0.15;
    static constexpr float kDimmedEditButton = 0.36f;
    static constexpr char kStacksTitleKey[] = "Stacks";
    // Not looked up: the host's stack-name button shows it when no stack is open.
    static constexpr char kNoStackTitle[] = "Cues";
    static constexpr char kSelectionImageName[] = "cuestack_mainselection.png";
    static constexpr char kDefaultImageName[] = "stacks_icon_72.png";

    explicit MultiStackPlayViewController(StackList& stacks);
    ~MultiStackPlayViewController() override;

    StackListEditor& editor() { return editor_; }
    StackPlayViewController& stackDetailViewController() { return *stackDetailViewController_; }

    int currentSelectedStackIndex() const { return editor_.currentSelectedStackIndex(); }
    // Makes the stack current: the bar moves there and the list scrolls to it.
    void setCurrentSelectedStackIndex(int index);
    void loadTracksInfoAfterFileOpenWithIndex(int index);
    void reloadPlaybackStackViewForIndex(int index);
    bool isPlaying() const { return isPlaying_; }
    void setIsPlaying(bool playing);
    void togglePlayIconAnimation(bool animating);

    void addAction();
    void editSavedFiles();
    void finishEditSavedFiles();
    void finishClearAll();
    void resetPosition();

    void copy();
    void paste();
    StackEditMenu* editMenu() const { return editMenu_; }

    // The host's stack-name button and its add-items, edit-items and timing buttons.
    void setHostControls(
        Button* stackNameLabel, Button* cueAddButton, Button* cuesEditButton, Button* stackTimingButton);
    void enableHostControls(bool enabled);
    // Told the row of the stack the right pane shows, whenever it opens one or the list changes.
    void setStackShownAction(std::function<void(int)> action) { stackShown_ = std::move(action); }

    StacksPasteableTableView* tableView();
    StacksUITableView* masterTableView();
    MovingSelectionUIView* selectionView();
    View* dashedBoxView();
    void reloadList();

    int numberOfRows() const override;
    TableViewCell* cellForRow(StackTableView& table, int row) override;
    void didSelectRow(int row) override;
    void commitDelete(int row) override;
    void moveRow(int from, int to) override;

protected:
    void loadView() override;

private:
    QRect placement(int row) const;
    void placeAnimated(View* view, int row, double seconds);
    void openOnRight(const std::shared_ptr<QTXOstrellaCueStack>& stack);
    void tellShownStack();
    void clearRight();
    void resetRightBar();
    void scrollToCurrent(int index);
    void viewCueStackDetails(StackTableViewCell* cell);
    void launchMenuFromRow(StackTableViewCell* cell);
    void launchMenuFromEmptyArea(const QPointF& point);

    StackListEditor editor_;
    std::unique_ptr<StackPlayViewController> stackDetailViewController_;
    bool isPlaying_ = false;
    double lastScrollTime_;
    std::shared_ptr<QTXOstrellaCueStack> currentSelectedItemForEdit_;
    StacksUITableView* masterTableView_ = nullptr;
    StacksPasteableTableView* tableView_ = nullptr;
    MovingSelectionUIView* selectionView_ = nullptr;
    View* dashedBoxView_ = nullptr;
    StackEditMenu* editMenu_ = nullptr;
    // Each row shows the picture of its stack's first cue.
    StackRowPictures rowPictures_;
    std::vector<Button*> hostControls_;
    Button* stackNameLabel_ = nullptr;
    std::function<void(int)> stackShown_;
};
