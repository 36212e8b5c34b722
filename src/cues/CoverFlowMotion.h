#pragma once

#include "platform/uikit/MainTimer.h"

#include <QPointF>

#include <functional>

// Where the cover flow's row of tiles stands and how it moves: drags, flicks that coast and
// settle on a tile, code-driven moves and remote scrolling. Free of drawing; the view asks it
// for the offset and is told when to redraw and which tile came to the middle.
class CoverFlowMotion {
public:
    struct Listener {
        std::function<int()> count;
        std::function<void()> redraw;
        std::function<void(int index)> indexChanged;
    };

    static constexpr double kDeceleration = 10.0;
    static constexpr double kTimerPeriod = 0.03;
    static constexpr double kFramesPerSecond = 30.0;
    static constexpr double kLongMove = 0.4;
    static constexpr double kShortMove = 0.15;
    static constexpr double kSnapDelay = 0.045;

    explicit CoverFlowMotion(Listener listener);

    double offset() const { return offset_; }
    void setOffset(double offset) { offset_ = offset; }
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index) { selectedIndex_ = index; }
    bool isVertical() const { return vertical_; }
    void setVertical(bool vertical) { vertical_ = vertical; }
    bool isAnimating() const { return timer_.isActive(); }
    int middleIndex() const { return int(offset_); }

    void touchBegan(QPointF point, double width);
    void touchMoved(QPointF point, double width);
    // True when the touch never moved far enough to count as a drag (a tap).
    bool touchEnded(QPointF point, double width);
    // The tile a tap at the middle selects.
    int tappedIndex() const;
    // Frames the tile, or removes the frame when it is already there.
    void toggleSelection(int index);

    void animateToIndex(int index, bool shouldSelect);
    // fraction 0 … 1 of the row's length.
    void scrollWithOffset(float fraction, bool shouldSelect);

private:
    static double position(QPointF point, double width);
    double clamped(double offset) const;
    void report();
    void startCoasting(double speed);
    void driveCoasting();
    void updateCoasting(double elapsed);
    void endAnimation();
    void beginCodeAnimation(double duration);
    void driveCodeAnimation();
    void endCodeAnimation();
    void checkScrolling();

    Listener listener_;
    MainTimer timer_;
    MainTimer scrollTimer_;
    double offset_ = 0.0;
    int selectedIndex_ = -1;
    bool vertical_ = false;

    bool touchIsTap_ = false;
    QPointF startTouch_;
    double startPos_ = 0.0;
    double lastPos_ = 0.0;
    double startTime_ = 0.0;
    double startOff_ = 0.0;
    double startSpeed_ = 0.0;
    double runDelta_ = 0.0;

    double goToIndex_ = 0.0;
    double numberOfFrames_ = 0.0;
    double currentFrame_ = 0.0;

    double lastScrollTime_ = 0.0;
    bool shouldSelectScroll_ = false;
};
