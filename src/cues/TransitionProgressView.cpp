#include "cues/TransitionProgressView.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

TransitionProgressView::TransitionProgressView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , emptyImage_(Image::named(kEmptyImageName))
    , fullImage_(Image::named(kFullImageName))
    , maxView_(new View(bounds(), this))
{
    maxView_->setUserInteractionEnabled(false);
}

void TransitionProgressView::setPercentComplete(float fraction)
{
    percentComplete_ = fraction;
    // A value of 0 keeps the look of the last value until the first value above it.
    if (fraction <= 0.0f)
        return;
    const QRect b = bounds();
    const int left = int(std::lround(std::min(fraction, 1.0f) * float(b.width())));
    const QRect full(left, b.y(), b.width() - left, b.height());
    // Only when the bar gains a pixel.
    if (full != maxView_->frame()) {
        maxView_->setFrame(full);
        update();
    }
}

void TransitionProgressView::setShownLevel(double level)
{
    level = std::clamp(level, 0.0, 1.0);
    if (level == shownLevel_)
        return;
    shownLevel_ = level;
    update();
}

void TransitionProgressView::drawBar(QPainter& painter) const
{
    emptyImage_.draw(painter, QRectF(bounds()));
    painter.save();
    painter.setClipRect(maxView_->frame());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    fullImage_.draw(painter, QRectF(bounds()));
    painter.restore();
}

void TransitionProgressView::draw(QPainter& painter)
{
    if (shownLevel_ <= 0.0)
        return;
    if (shownLevel_ >= 1.0) {
        drawBar(painter);
        return;
    }
    // Fading, the two pictures go over what lies under them as one, as a faded view would.
    const qreal ratio = devicePixelRatioF();
    QPixmap bar(size() * ratio);
    bar.setDevicePixelRatio(ratio);
    bar.fill(Qt::transparent);
    QPainter barPainter(&bar);
    drawBar(barPainter);
    barPainter.end();
    painter.setOpacity(shownLevel_);
    painter.drawPixmap(0, 0, bar);
}
