#pragma once

#include "platform/uikit/View.h"

// Lies over a side of the start screen while it turns about its upright centre line and
// darkens the edge that swings away from the viewer, so that the turn shows its direction:
// turning from the right, the leaving side's left edge recedes and the coming side's right
// edge. It takes no touches.
class FlipShadeView : public View {
public:
    static constexpr double kDeepestShade = 0.6;

    enum class Turn { FromRight, FromLeft };
    enum class Half { Leaving, Coming };

    FlipShadeView(Turn turn, Half half, QWidget* parent);

    // 0 at the start of the half, 1 at its end.
    void setProgress(double progress);
    // How dark each edge is now, from 0 (clear) to kDeepestShade.
    double leftShade() const;
    double rightShade() const;

protected:
    void draw(QPainter& painter) override;

private:
    // How far the side is turned away from facing the viewer, 0 to 1 (edge on).
    double turnedAway() const;
    bool leftEdgeRecedes() const;

    Turn turn_;
    Half half_;
    double progress_ = 0.0;
};
