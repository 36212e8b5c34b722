/*
 * Draws a ring of fading spokes whose brightest one moves on a place with each timer tick. The
 * ticks advance step_ and ask for a repaint, and draw() derives each spoke's opacity from it;
 * stopping keeps step_, so a restart goes on from there.
 */
#include "platform/uikit/ActivityIndicatorView.h"

#include <QPainter>

namespace {
constexpr int kSpokes = 12;
constexpr double kStepInterval = 1.0 / 12.0;
} // namespace

ActivityIndicatorView::ActivityIndicatorView(QWidget* parent)
    : View(parent)
{
    resize(kLargeSize, kLargeSize);
    setUserInteractionEnabled(false);
    setVisible(false);
}

void ActivityIndicatorView::startAnimating()
{
    setVisible(true);
    timer_.start(kStepInterval, true, [this] {
        step_ = (step_ + 1) % kSpokes;
        update();
    });
}

void ActivityIndicatorView::stopAnimating()
{
    timer_.stop();
    if (hidesWhenStopped_)
        setVisible(false);
}

void ActivityIndicatorView::setHidesWhenStopped(bool on)
{
    hidesWhenStopped_ = on;
    // Switching hiding on while stopped changes nothing until the next stopAnimating().
    if (!on && !isAnimating())
        setVisible(true);
}

void ActivityIndicatorView::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const double radius = std::min(width(), height()) / 2.0;
    for (int i = 0; i < kSpokes; ++i) {
        // Adding kSpokes keeps the remainder from going negative. At step_ 2, spoke 2 has age 0
        // and alpha 1.0, spoke 1 has age 1 and about 0.93, spoke 3 has age 11 and about 0.22.
        const int age = (step_ - i + kSpokes) % kSpokes;
        QColor color = Qt::white;
        color.setAlphaF(1.0 - age / double(kSpokes) * 0.85);
        painter.setPen(QPen(color, radius * 0.22, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -radius * 0.5), QPointF(0, -radius * 0.9));
        painter.rotate(360.0 / kSpokes);
    }
}
