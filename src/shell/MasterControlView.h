#pragma once

#include "platform/uikit/View.h"

#include <QPointer>

// The container below the master toolbar. It places four panes from its flags and the
// status-bar orientation: a left pane 320 points wide that slides in from the left edge, a
// right pane with the rest of the width, and inside the right pane the centre pane (the
// mixer) over the bottom pane (the cue pages), with a band of `toolbarHeight` kept free above
// the centre pane. It decides frames only; its owner builds the hierarchy (left and right
// panes in this view, centre and bottom panes in the right pane) and sets the flags, which
// move nothing until the next layout pass.
class MasterControlView : public View {
    Q_OBJECT
public:
    static constexpr int kLeftPaneWidth = 320;
    static constexpr float kPortraitBottomHeight = 340.0f;
    static constexpr float kLandscapeBottomHeight = 178.0f;

    // Black, with the cue pane 340 points high and no toolbar band.
    explicit MasterControlView(const QRect& frame, QWidget* parent = nullptr);

    View* leftView() const { return leftView_; }
    void setLeftView(View* view) { leftView_ = view; }
    View* rightView() const { return rightView_; }
    void setRightView(View* view) { rightView_ = view; }
    View* centerView() const { return centerView_; }
    void setCenterView(View* view) { centerView_ = view; }
    View* bottomView() const { return bottomView_; }
    void setBottomView(View* view) { bottomView_ = view; }

    bool showingLeftView() const { return showingLeftView_; }
    void setShowingLeftView(bool showing) { showingLeftView_ = showing; }
    bool showingBottomView() const { return showingBottomView_; }
    void setShowingBottomView(bool showing) { showingBottomView_ = showing; }
    bool maximizeBottomView() const { return maximizeBottomView_; }
    void setMaximizeBottomView(bool maximize) { maximizeBottomView_ = maximize; }
    // In portrait the bottom pane counts as shown whatever showingBottomView says.
    bool forcePortraitShowsBottomPane() const { return forcePortraitShowsBottomPane_; }
    void setForcePortraitShowsBottomPane(bool force) { forcePortraitShowsBottomPane_ = force; }
    float toolbarHeight() const { return toolbarHeight_; }
    void setToolbarHeight(float height) { toolbarHeight_ = height; }

    float bottomViewHeight() const { return bottomViewHeight_; }
    // Stores the height without laying out; the next pass sets it from the orientation.
    void forceBottomViewHeight(float height) { bottomViewHeight_ = height; }
    // Stores the height and lays out at once.
    void setBottomViewHeight(float height);

    // The layout pass: every pane's frame from the flags and the orientation. An orientation
    // that is neither portrait nor landscape moves nothing.
    void layoutPanes();

protected:
    void layoutSubviews() override;

private:
    QPointer<View> leftView_;
    QPointer<View> rightView_;
    QPointer<View> centerView_;
    QPointer<View> bottomView_;
    bool forcePortraitShowsBottomPane_ = false;
    float bottomViewHeight_ = kPortraitBottomHeight;
    float toolbarHeight_ = 0.0f;
    bool showingLeftView_ = false;
    bool showingBottomView_ = false;
    bool maximizeBottomView_ = false;
};
