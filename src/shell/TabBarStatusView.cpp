/*
 * Centres the status icon with a small offset and passes the start of a touch to the delegate, if
 * one is set.
 */
#include "shell/TabBarStatusView.h"

#include "platform/uikit/ImageView.h"

#include <cmath>

TabBarStatusView::TabBarStatusView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
{
    addImageView();
}

void TabBarStatusView::addImageView()
{
    // With a width of 48, 24 - 11.5 = 12.5 rounds to 12, then 12 - 4 = 8; std::round would give
    // 13.
    const double half = kImageSize / 2.0;
    // Halves round to even, which puts the icon at (8, 11) in the 48-point view.
    const int x = int(std::nearbyint(width() / 2.0 - half)) - 4;
    const int y = int(std::nearbyint(height() / 2.0 - half)) - 1;
    // Must exist before setImage(), which dereferences it.
    imageView_ = new ImageView(this);
    imageView_->setFrame(QRect(x, y, kImageSize, kImageSize));
    setImage(Image::named(kStatusOffImage));
}

void TabBarStatusView::setImage(const Image& image)
{
    image_ = image;
    imageView_->setImage(image);
    setNeedsDisplay();
}

void TabBarStatusView::touchesBegan(const Touches&)
{
    if (delegate_)
        delegate_(this);
}
