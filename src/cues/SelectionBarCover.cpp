#include "cues/SelectionBarCover.h"

#include "cues/StackTableViewCell.h"

#include <QChildEvent>
#include <QPainter>

namespace {
// A pointer let go: the row under it fades its highlight, and the list may move a box or
// scroll; the cover keeps aside that long, and a frame more.
constexpr double kSettleSeconds = StackTableViewCell::kHighlightFadeSeconds + 0.05;

// Renders the part of `widget` in `area` (its own coordinates) where `painter` has its origin
// at the area's top-left.
void renderPart(QPainter& painter, QWidget& widget, const QRect& area, QWidget::RenderFlags flags)
{
    const QRect part = area & widget.rect();
    if (!part.isEmpty())
        widget.render(&painter, part.topLeft() - area.topLeft(), QRegion(part), flags);
}

// Paints what the window shows under `widget` in `area` (the coordinates of its parent): the
// parent, and the parent's children below `widget`, from the first opaque parent or the
// window's background up, as the window's own repaint would.
void paintUnder(QPainter& painter, const QWidget& widget, const QRect& area)
{
    QWidget* parent = widget.parentWidget();
    if (!parent)
        return;
    if (parent->isWindow()) {
        renderPart(painter, *parent, area, QWidget::DrawWindowBackground);
    } else {
        if (!parent->testAttribute(Qt::WA_OpaquePaintEvent))
            paintUnder(painter, *parent, area.translated(parent->pos()));
        renderPart(painter, *parent, area, {});
    }
    for (QObject* child : parent->children()) {
        if (child == &widget)
            break;
        auto* below = qobject_cast<QWidget*>(child);
        if (below && !below->isWindow() && !below->isHidden() && below->geometry().intersects(area))
            renderPart(painter, *below, area.translated(-below->pos()), QWidget::DrawChildren);
    }
}
} // namespace

SelectionBarCover::SelectionBarCover(QWidget& bar)
    : View(bar.geometry(), bar.parentWidget())
    , bar_(bar)
{
    setUserInteractionEnabled(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    QWidget* parent = parentWidget();
    parent->installEventFilter(this);
    for (QObject* child : parent->children())
        watch(child);
    keepUnderBar();
}

void SelectionBarCover::watch(QObject* object)
{
    if (object != this && object != &bar_ && object->isWidgetType())
        object->installEventFilter(this);
}

void SelectionBarCover::cover(const QRect& area)
{
    if (!pictureArea_.contains(area))
        forgetPicture();
    setFrame(area);
}

void SelectionBarCover::followBar()
{
    if (!geometry().contains(bar_.geometry()))
        cover(bar_.geometry());
    setVisible(!bar_.isHidden() && !aside_);
}

void SelectionBarCover::keepUnderBar()
{
    const QObjectList& siblings = parentWidget()->children();
    if (siblings.indexOf(this) + 1 != siblings.indexOf(&bar_))
        stackUnder(&bar_);
}

void SelectionBarCover::forgetPicture()
{
    picture_ = {};
    pictureArea_ = {};
    update();
}

void SelectionBarCover::stepAside()
{
    settle_.stop();
    aside_ = true;
    hide();
}

void SelectionBarCover::comeBack()
{
    aside_ = false;
    forgetPicture();
    followBar();
}

void SelectionBarCover::showEvent(QShowEvent* event)
{
    View::showEvent(event);
    watchWindow();
}

void SelectionBarCover::watchWindow()
{
    QWindow* window = this->window()->windowHandle();
    if (window == window_)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window_)
        window_->installEventFilter(this);
}

bool SelectionBarCover::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (watched == window_)
            stepAside();
        break;
    case QEvent::MouseButtonRelease:
        if (watched == window_)
            settle_.start(kSettleSeconds, false, [this] { comeBack(); });
        break;
    case QEvent::ChildAdded:
        watch(static_cast<QChildEvent*>(event)->child());
        forgetPicture();
        break;
    case QEvent::ChildRemoved:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        forgetPicture();
        break;
    default:
        break;
    }
    return false;
}

QPixmap SelectionBarCover::pictureUnderBar(const QRect& area) const
{
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(area.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paintUnder(painter, *this, area);
    return picture;
}

void SelectionBarCover::draw(QPainter& painter)
{
    if (picture_.isNull()) {
        pictureArea_ = geometry();
        picture_ = pictureUnderBar(pictureArea_);
    }
    painter.drawPixmap(pictureArea_.topLeft() - pos(), picture_);
}
