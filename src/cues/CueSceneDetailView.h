#pragma once

#include "platform/foundation/Topic.h"
#include "platform/uikit/HoldWatcher.h"
#include "platform/uikit/View.h"
#include "show/ShowTypes.h"

#include <optional>

class Button;
class CueActivateButton;
class CueCursorView;
class CueNameButton;
class Label;

// One pad of the cue pages: the pad button with the cue's number and type picture, the name
// under it, the progress cursor above it and, in edit mode, the delete button. Touching the
// pad button switches the cue on or off and recalls it; a tap on the name opens the cue's
// detail, a hold of 0.5 s the edit menu; in edit mode the hold lifts the pad so that it can
// be dragged to another slot. The pad changes nothing itself: it posts what it was asked.
class CueSceneDetailView : public View {
    Q_OBJECT
    Q_PROPERTY(bool isInLearnInputControlMode READ isInLearnInputControlMode)
public:
    static constexpr double kHoldTime = 0.5;
    static constexpr double kFlipPause = 1.4;
    static constexpr int kFlipZone = 100;
    // Posted with the pad (CueSceneDetailView*) while it is dragged.
    static constexpr Topic<CueSceneDetailView*> kStartedReorderingNotification{"CueDetailViewStartedReordering"};
    static constexpr Topic<CueSceneDetailView*> kIsReorderingNotification{"CueDetailViewIsReordering"};
    static constexpr Topic<CueSceneDetailView*> kFinishedReorderingNotification{"CueDetailViewFinishedReordering"};

    explicit CueSceneDetailView(const QRect& frame, QWidget* parent = nullptr);
    ~CueSceneDetailView() override;

    CuePtr representedItem() const { return representedItem_.lock(); }
    void setRepresentedItem(const CuePtr& cue);
    // Shows a newly recorded cue, growing in.
    void addItem(const CuePtr& cue);
    bool cueLoaded() const { return cueLoaded_; }
    void setCueLoaded(bool loaded);
    bool isActive() const { return isActive_; }
    void setIsActive(bool active);
    bool isInEditMode() const { return isInEditMode_; }
    void setIsInEditMode(bool editing);
    bool isInLearnInputControlMode() const { return isInLearnInputControlMode_; }
    void setIsInLearnInputControlMode(bool learning);
    bool showsBackground() const { return showsBackground_; }
    void setShowsBackground(bool shows);
    bool isDragged() const { return isDragged_; }
    // Where the pad's top-left corner stands in the grid while it is dragged.
    QPoint pointInWindow() const { return pointInWindow_; }
    void setNumber(int number);
    void updateCueInfo();
    // A fade's progress on the cursor, shown while the cursor belongs on screen.
    void showProgress(float percentComplete);

    CueActivateButton* touchPad() const { return touchPad_; }
    CueNameButton* nameButton() const { return nameButton_; }
    Button* deleteButton() const { return deleteButton_; }
    CueCursorView* cursorView() const { return cursorView_; }
    Label* label() const { return label_; }

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

protected:
    void draw(QPainter& painter) override;
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void loadCueScene();
    void showCueSceneDetails();
    void deleteCue();
    void launchMenuController();
    void launchDragging();
    void dragTo(const Touch& touch);
    void flipPageIfAtEdge();
    void updateCursor();
    void setCursorShown(bool shown);
    void placeCursor();
    void stackCursorAbovePad();
    void moveCursorToPage();
    QWidget* gridView() const;
    class ScrollView* scrollArea() const;

    CueActivateButton* touchPad_;
    CueNameButton* nameButton_;
    Label* label_;
    Button* deleteButton_;
    // On the page; made after the pad, it stands after the pad among the page's children, so it
    // is deleted with the pad.
    CueCursorView* cursorView_ = nullptr;
    // Whether the cursor belongs on screen; it shows while the pad does.
    bool cursorShown_ = false;
    std::weak_ptr<QTXOstrellaCue> representedItem_;
    bool cueLoaded_ = false;
    bool isActive_ = false;
    bool isInEditMode_ = false;
    bool isInLearnInputControlMode_ = false;
    bool showsBackground_ = true;
    bool isDragged_ = false;
    // A touch that went down on the name plate and may still be a tap.
    bool nameTapPending_ = false;
    QPoint pointInWindow_;
    std::optional<double> lastScrollTime_;
    HoldWatcher watcher_;
};
