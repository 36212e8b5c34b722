/*
 * Opens and closes the picture viewer by animating its one scroll view, first its frame and at the
 * end its opacity.
 */
#include "cues/FullScreenImageContainerView.h"

#include "cues/ImageScrollView.h"
#include "platform/uikit/Animation.h"

FullScreenImageContainerView::FullScreenImageContainerView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , scrollView_(new ImageScrollView(QRect(QPoint(), frame.size()), this))
{
    setBackgroundColor(Qt::transparent);
}

void FullScreenImageContainerView::openFrom(const QRect& button, const Image& picture)
{
    scrollView_->setImage(picture);
    // The jump to the button's frame comes before the animation, which grows the view from there
    // to the container's full size.
    scrollView_->setFrame(button);
    Animation(kGrowSeconds).frame(scrollView_, QRect(QPoint(), size())).commit();
}

void FullScreenImageContainerView::fadeOut(std::function<void()> closed)
{
    Animation(kFadeSeconds).alpha(scrollView_, 0.0).commit(std::move(closed));
}
