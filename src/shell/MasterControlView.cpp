/*
 * Places the panes by arithmetic on the view's size and the flags its owner has set. A pass first
 * takes the bottom pane's height from the status bar's orientation, then works out the right pane,
 * and from its width the centre and bottom panes, whose coordinates start at the right pane's
 * corner.
 */
#include "shell/MasterControlView.h"

#include "widgets/InterfaceOrientation.h"

#include <cmath>

namespace {
QRect paneFrame(double x, double y, double width, double height)
{
    return QRect(int(std::lround(x)), int(std::lround(y)), int(std::lround(width)), int(std::lround(height)));
}
} // namespace

MasterControlView::MasterControlView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
{
    setBackgroundColor(Qt::black);
}

void MasterControlView::setBottomViewHeight(float height)
{
    bottomViewHeight_ = height;
    layoutPanes();
}

void MasterControlView::layoutSubviews()
{
    layoutPanes();
}

void MasterControlView::layoutPanes()
{
    const InterfaceOrientation orientation = StatusBar::orientation();
    const bool portrait = isPortrait(orientation);
    if (portrait)
        bottomViewHeight_ = kPortraitBottomHeight;
    else if (isLandscape(orientation))
        bottomViewHeight_ = kLandscapeBottomHeight;
    else
        return;

    const double w = width();
    const double h = height();
    const double t = toolbarHeight_;
    const double b = bottomViewHeight_;
    if (leftView_)
        leftView_->setFrame(paneFrame(showingLeftView_ ? 0 : -kLeftPaneWidth, 0, kLeftPaneWidth, h));
    // In a 1024 × 724 view with the left pane shown this is x 320, width 704; otherwise it is the
    // whole view.
    const QRect right = showingLeftView_ ? paneFrame(kLeftPaneWidth, 0, w - kLeftPaneWidth, h) : paneFrame(0, 0, w, h);
    if (rightView_)
        rightView_->setFrame(right);

    const double r = right.width();
    const bool bottomShown = portrait ? showingBottomView_ || forcePortraitShowsBottomPane_ : showingBottomView_;
    QRect centre;
    QRect bottom;
    if (maximizeBottomView_) {
        // The cue pane covers the toolbar band as well, so the centre pane is left no height.
        centre = paneFrame(0, t, r, 0);
        bottom = paneFrame(centre.x(), 0, centre.width(), h);
    } else if (bottomShown) {
        centre = paneFrame(0, t, r, h - b - t);
        bottom = paneFrame(centre.x(), h - b, centre.width(), b);
    } else {
        centre = paneFrame(0, t, r, h - t);
        // Parked just below the lower edge at its normal height.
        bottom = paneFrame(centre.x(), h, centre.width(), b);
    }
    if (centerView_)
        centerView_->setFrame(centre);
    if (bottomView_)
        bottomView_->setFrame(bottom);
}
