/*
 * Draws the selection bar and keeps the cover beneath it in step. Moves, size changes and
 * visibility changes reach the cover through event(), while slideTo() first spreads it over the
 * whole way and shrinks it back to the bar once the animation ends. The play icon runs on its own
 * timer and exists only after addPlayIconView(); until then setPlayIconAnimating() does nothing.
 */
#include "cues/MovingSelectionUIView.h"

#include "cues/PieGraphView.h"
#include "cues/SelectionBarCover.h"
#include "cues/StackPlayLayout.h"
#include "cues/TransitionProgressView.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/ImageView.h"

namespace {
constexpr int kPieRightInset = 70;
constexpr int kPieTop = 22;
constexpr int kTransitionRightInset = 69;
constexpr int kTransitionTop = 25;
constexpr int kPlayIconRightInset = 30;
constexpr int kPlayIconTop = 25;
constexpr int kPlayIconSize = 26;
// The numbers climb to 11 and come back to 3, so the wrap to 1 shows neither end twice. Ten frames
// in a cycle of 1.5 seconds last 0.15 seconds each.
constexpr int kPlayFrameNumbers[] = {1, 3, 5, 7, 9, 11, 9, 7, 5, 3};
} // namespace

MovingSelectionUIView::MovingSelectionUIView(const QRect& frame, QWidget* parent)
    : View(frame, parent)
    , progressView_(new PieGraphView(QRect(QPoint(frame.width() - kPieRightInset, kPieTop), PieGraphView::kSize), this))
    , transProgressView_(new TransitionProgressView(
          QRect(QPoint(frame.width() - kTransitionRightInset, kTransitionTop), TransitionProgressView::kSize), this))
{
    setUserInteractionEnabled(false);
    setImage(Image::named(kImageName));
    Autoresizing::setMask(progressView_, Autoresizing::FlexibleLeftMargin);
    Autoresizing::setMask(transProgressView_, Autoresizing::FlexibleLeftMargin);
    if (parent)
        cover_ = new SelectionBarCover(*this);
}

// The cover lives in the list beside the bar, and goes with it.
MovingSelectionUIView::~MovingSelectionUIView()
{
    delete cover_;
}

void MovingSelectionUIView::setImage(const Image& image)
{
    image_ = image.stretchable(kLeftCap, 0);
    setNeedsDisplay();
}

void MovingSelectionUIView::addPlayIconView()
{
    // A second call would append the same ten pictures again and put a second icon on the bar.
    if (playIconView_)
        return;
    for (int number : kPlayFrameNumbers)
        playFrames_.push_back(Image::named(QString("cue_masterstack_miniplay%1.png").arg(number)));
    playIconView_ = new ImageView(playFrames_.front(), this);
    playIconView_->setFrame(QRect(width() - kPlayIconRightInset, kPlayIconTop, kPlayIconSize, kPlayIconSize));
    Autoresizing::setMask(playIconView_, Autoresizing::FlexibleLeftMargin);
    playIconView_->hide();
}

void MovingSelectionUIView::setPlayIconAnimating(bool animating)
{
    if (!playIconView_)
        return;
    playIconView_->setVisible(animating);
    if (!animating) {
        playTimer_.stop();
        return;
    }
    // Each start begins at the first frame. The list of frames cannot be empty here, since
    // addPlayIconView() fills it before it makes the icon.
    playFrame_ = 0;
    playIconView_->setImage(playFrames_.front());
    playTimer_.start(kPlayCycleSeconds / double(playFrames_.size()), true, [this] { showNextPlayFrame(); });
}

void MovingSelectionUIView::showNextPlayFrame()
{
    playFrame_ = (playFrame_ + 1) % playFrames_.size();
    playIconView_->setImage(playFrames_[playFrame_]);
}

SelectionBarCover* MovingSelectionUIView::cover() const
{
    return cover_;
}

void MovingSelectionUIView::slideTo(const QRect& target, double seconds)
{
    seconds = StackPlayLayout::secondsOnScreen(*this, seconds);
    // The union holds both ends and the straight way between them: a bar 45 high going from y 0 to
    // y 100 gets a cover from 0 to 145. With zero seconds there is no way to span.
    if (cover_ && seconds > 0.0)
        cover_->cover(frame().united(target));
    // The bar can be destroyed before the animation ends, so the callback checks a guarded pointer
    // instead of using this.
    Animation(seconds).frame(this, target).commit([bar = QPointer<MovingSelectionUIView>(this)] {
        if (bar && bar->cover_)
            bar->cover_->cover(bar->frame());
    });
}

bool MovingSelectionUIView::event(QEvent* event)
{
    const bool handled = View::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        // Null for a bar without a parent, and also while the constructor is still adding the
        // child views.
        if (cover_)
            cover_->followBar();
        break;
    case QEvent::ZOrderChange:
        if (cover_)
            cover_->keepUnderBar();
        break;
    default:
        break;
    }
    return handled;
}

void MovingSelectionUIView::draw(QPainter& painter)
{
    image_.draw(painter, QRectF(bounds()));
}
