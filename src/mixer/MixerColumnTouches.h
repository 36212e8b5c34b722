#pragma once

#include "platform/uikit/HoldWatcher.h"
#include "platform/uikit/Touch.h"

#include <QRect>

#include <optional>

class MixerDetailView;
class ScrollView;

// The touches a mixer column takes itself (those none of its live controls take): the
// highlights of the name note and the value box, the value keypad on a tap on the value box
// (X on the left half, Y on the right half of an X/Y box), the track detail on a double tap,
// the column menu after a hold on the name note, and in edit mode the drag of the column
// with auto-scroll. In learn mode a touch asks for the learn pop-up of the control under it.
// Touches it does not use go on to the mixer's scroll view.
class MixerColumnTouches {
public:
    static constexpr double kHoldSeconds = 0.55;
    // A move of more than this between two touch positions, on either axis, cancels a hold.
    static constexpr double kHoldSlop = 3.0;
    static constexpr double kLiftScale = 1.05;
    static constexpr double kLiftAlpha = 0.75;
    static constexpr double kLiftSeconds = 0.15;
    static constexpr double kScrollEdge = 100.0;
    static constexpr int kScrollStep = 320;
    static constexpr double kScrollInterval = 0.4;

    explicit MixerColumnTouches(MixerDetailView& column);

    void began(const Touch& touch);
    void moved(const Touch& touch);
    void ended(const Touch& touch);
    void cancelled(const Touch& touch);

    bool isTouched() const { return holdWatcher_.isWatching(); }
    std::optional<double> touchDownTime() const { return holdWatcher_.touchDownTime(); }
    bool touchDownInPowerLabel() const { return touchDownInPowerLabel_; }
    std::optional<double> lastScrollTime() const { return lastScrollTime_; }

    // The regions of the column, in its own coordinates.
    QRect nameNote() const;
    QRect valueBox() const;
    QRect leftHalf() const;
    QRect rightHalf() const;

    // The auto-scroll for a dragging finger at `fingerX` in the mixer: the new content offset,
    // or nothing when the finger is outside both edge zones or the last scroll is too recent.
    static std::optional<int> autoScrollOffset(
        double fingerX, int boundsWidth, int offsetX, int contentWidth, std::optional<double> lastScroll, double now);
    // The frame grown by the lift scale about its centre.
    static QRect liftedFrame(const QRect& frame);

    void launchMenuController();
    void launchDragging();
    // Lets the mixer's scroll view scroll again.
    void resetScrollViewClipping();

private:
    void beganInLearnMode(const QPointF& point);
    void endedOutsideModes(const Touch& touch, const QPointF& point);
    void highlightValueBox(const QPointF& point);
    void armHold();
    void holdFired();
    void dragTo(const Touch& touch);
    void autoScroll(const Touch& touch);
    void endDrag();
    void showNormalImages();
    bool movedTooFar(const Touch& touch) const;
    bool inTouchStrip(const QPointF& point) const;
    bool inFaderFrame(const QPointF& point) const;
    ScrollView* scrollView() const;
    void passOnBegan(const Touch& touch);

    MixerDetailView& column_;
    HoldWatcher holdWatcher_;
    bool touchDownInPowerLabel_ = false;
    // The touch went on to the scroll view at its start, so its moves scroll the mixer.
    bool passedOn_ = false;
    std::optional<double> lastScrollTime_;
};
