#include "shell/FlipShadeView.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

FlipShadeView::FlipShadeView(Turn turn, Half half, QWidget* parent)
    : View(parent ? parent->rect() : QRect(), parent)
    , turn_(turn)
    , half_(half)
{
    setUserInteractionEnabled(false);
}

void FlipShadeView::setProgress(double progress)
{
    progress_ = std::clamp(progress, 0.0, 1.0);
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    update();
}

// The leaving side turns away as the half runs, the coming side turns back to face the viewer.
double FlipShadeView::turnedAway() const
{
    const double angle = (half_ == Half::Leaving ? progress_ : 1.0 - progress_) * std::numbers::pi / 2;
    return std::sin(angle);
}

// Turning from the right, the right edge of the leaving side swings towards the viewer and
// its left edge away; the coming side arrives the other way round.
bool FlipShadeView::leftEdgeRecedes() const
{
    return (turn_ == Turn::FromRight) == (half_ == Half::Leaving);
}

double FlipShadeView::leftShade() const
{
    return leftEdgeRecedes() ? kDeepestShade * turnedAway() : 0.0;
}

double FlipShadeView::rightShade() const
{
    return leftEdgeRecedes() ? 0.0 : kDeepestShade * turnedAway();
}

void FlipShadeView::draw(QPainter& painter)
{
    QLinearGradient shade(0, 0, width(), 0);
    shade.setColorAt(0, QColor::fromRgbF(0, 0, 0, float(leftShade())));
    shade.setColorAt(1, QColor::fromRgbF(0, 0, 0, float(rightShade())));
    painter.fillRect(rect(), shade);
}
