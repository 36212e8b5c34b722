#pragma once

#include "platform/foundation/Topic.h"
#include "platform/uikit/HoldWatcher.h"
#include "platform/uikit/ScrollView.h"

// The scroll view under the mixer (type 0) and the cue pages (type 1). A finger held still
// for 0.75 s asks for the edit menu at the touch-down point: it posts
// "LaunchMenuControllerFromScrollView" (type 0) or "LaunchMenuControllerFromCuesMasterView"
// (type 1) with a QVariantList of two floats, x and y in the superview's coordinates. A
// move, a lift or a drag before then asks for nothing; a second tap starts no watch.
class QTXScrollView : public ScrollView {
    Q_OBJECT
public:
    static constexpr Topic<QVariantList> launchMenuFromScrollViewNotification{"LaunchMenuControllerFromScrollView"};
    static constexpr Topic<QVariantList> launchMenuFromCuesMasterViewNotification{
        "LaunchMenuControllerFromCuesMasterView"};
    static constexpr double kHoldTime = 0.75;
    static constexpr int kMixerTouchStrip = 110;

    explicit QTXScrollView(const QRect& frame, QWidget* parent = nullptr);

    int scrollViewType() const { return scrollViewType_; }
    void setScrollViewType(int type) { scrollViewType_ = type; }
    QPointF touchPoint() const { return touchPoint_; }
    bool isTouched() const { return watcher_.isWatching(); }

    // Which view a touch at `point` (content coordinates) goes to: a visible, enabled fader
    // or button inside a mixer column or a cue page cell first; a column or cell in learn
    // mode gives the standard result; the mixer (type 0) lets every other touch above its
    // bottom strip fall through to the views behind it (nullptr).
    QWidget* hitTest(const QPointF& point) const;

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;

    void launchMenuController();
    void launchCuesMenuController();

private:
    QWidget* standardHitTest(const QPointF& point) const;
    bool isInMixerTouchStrip(const QPointF& point) const;

    int scrollViewType_ = 0;
    QPointF touchPoint_;
    HoldWatcher watcher_;
};
