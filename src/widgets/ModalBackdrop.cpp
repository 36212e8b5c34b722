/*
 * Covers the window with a view that holds one screen, centred as a form sheet or filling it, and
 * swallows touches beside it. Window resizes, slides and a newly held screen all end in
 * layoutSubviews, which places the screen from the current size and lowered_.
 */
#include "widgets/ModalBackdrop.h"

#include "platform/uikit/Animation.h"
#include "platform/uikit/OutsideTap.h"

#include <QEvent>

#include <cmath>

namespace {
const QColor kDimmedWindow(0, 0, 0, 128);
} // namespace

QRect ModalBackdrop::formSheetFrame(QSize window)
{
    // A window smaller than the sheet shrinks it, so the origin never goes negative.
    const QSize size = kFormSheetSize.boundedTo(window);
    return {QPoint((window.width() - size.width()) / 2, (window.height() - size.height()) / 2), size};
}

ModalBackdrop::ModalBackdrop(QWidget& window, Style style)
    : View(window.rect(), &window)
    , style_(style)
{
    setBackgroundColor(style == Style::FormSheet ? kDimmedWindow : QColor(Qt::white));
    setProperty(OutsideTap::kOverlayProperty, true);
    // The filter lets the backdrop follow the window's size.
    window.installEventFilter(this);
    show();
    raise();
}

void ModalBackdrop::hold(QWidget* screen)
{
    screen_ = screen;
    screen->setParent(this);
    layoutSubviews();
    screen->show();
}

QRect ModalBackdrop::screenFrame() const
{
    return style_ == Style::FormSheet ? formSheetFrame(size()) : rect();
}

void ModalBackdrop::setLowered(double fraction)
{
    lowered_ = fraction;
    layoutSubviews();
}

void ModalBackdrop::slideTo(double fraction, double seconds, std::function<void()> arrived)
{
    // A fresh object for each slide destroys the previous slide's target. Starting from lowered_
    // lets a new slide go on from the present position.
    slide_ = std::make_unique<QObject>();
    Animation(seconds)
        .value(slide_.get(), lowered_, fraction, [this](double lowered) { setLowered(lowered); })
        .commit(std::move(arrived));
}

// Taken, not passed on: a touch beside the screen reaches nothing under the backdrop.
void ModalBackdrop::touchesBegan(const Touches&)
{
}

bool ModalBackdrop::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == parentWidget())
        setFrame(parentWidget()->rect());
    // The window still handles its own event.
    return false;
}

void ModalBackdrop::layoutSubviews()
{
    if (!screen_)
        return;
    const QRect place = screenFrame();
    // At fraction 1 the screen's top reaches the backdrop's lower edge: height 768 and top 74 give
    // a drop of 694.
    const int drop = int(std::lround(lowered_ * (height() - place.top())));
    View::setFrameOf(screen_, place.translated(0, drop));
}
