/*
 * Compares each finger's present and previous position to report the direction of a wipe to an
 * optional delegate. Independently of that, touch begin and end swap the picture, which layout
 * keeps at the strip's full size.
 */
#include "widgets/QTXTouchStrip.h"

const QString QTXTouchStrip::normalImageName = QStringLiteral("channel_touchstrip.png");
const QString QTXTouchStrip::touchedImageName = QStringLiteral("channel_touchstrip_touch.png");

namespace {
constexpr int kStripCap = 8;
Image stripImage(const QString& name)
{
    return Image::named(name).stretchable(kStripCap, 0);
}
} // namespace

QTXTouchStrip::QTXTouchStrip(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , imageView_(new ImageView(stripImage(normalImageName), this))
{
    imageView_->setFrame(rect());
    imageView_->show();
}

void QTXTouchStrip::layoutSubviews()
{
    imageView_->setFrame(rect());
}

void QTXTouchStrip::touchesBegan(const Touches&)
{
    imageView_->setImage(stripImage(touchedImageName));
}

void QTXTouchStrip::touchesEnded(const Touches&)
{
    imageView_->setImage(stripImage(normalImageName));
}

void QTXTouchStrip::touchesMoved(const Touches& touches)
{
    if (!delegate_)
        return;
    for (const Touch& touch : touches) {
        // Only x counts: going from 40 to 43 reports right, from 43 to 40 left, and a purely
        // vertical move reports nothing.
        const double now = touch.locationInView(this).x();
        const double before = touch.previousLocationInView(this).x();
        if (now > before)
            delegate_->touchStripWipedRight(this);
        else if (now < before)
            delegate_->touchStripWipedLeft(this);
    }
}
