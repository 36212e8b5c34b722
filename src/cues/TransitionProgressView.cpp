#include "cues/TransitionProgressView.h"

#include "platform/uikit/ImageView.h"

#include <cmath>

TransitionProgressView::TransitionProgressView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , emptyImage_(Image::named(kEmptyImageName))
    , maxView_(new View(bounds(), this))
    , fullImageView_(new ImageView(Image::named(kFullImageName), maxView_))
{
    for (View* view : {maxView_, static_cast<View*>(fullImageView_)})
        view->setUserInteractionEnabled(false);
    fullImageView_->setFrame(bounds());
}

void TransitionProgressView::setPercentComplete(float fraction)
{
    percentComplete_ = fraction;
    // A value of 0 keeps the look of the last value until the first value above it.
    if (fraction > 0.0f) {
        const QRect b = bounds();
        const int left = int(std::lround(std::min(fraction, 1.0f) * float(b.width())));
        maxView_->setFrame(QRect(left, b.y(), b.width() - left, b.height()));
        fullImageView_->setFrame(QRect(-left, b.y(), b.width(), b.height()));
    }
    // Only the two parts move, and only when the bar gains a pixel; the empty bar stays.
}

void TransitionProgressView::draw(QPainter& painter)
{
    emptyImage_.draw(painter, QRectF(bounds()));
}
