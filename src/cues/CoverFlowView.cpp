/*
 * Paints a row of picture tiles in perspective and turns touches into scrolling, selection and
 * exit. CoverFlowMotion holds the offset and the selected index; its listener calls back here for
 * the picture count, for repaints and to pass index changes to the delegate. Each draw reads the
 * offset, takes corners from CoverFlowTileGeometry and images from the tile cache, which asks the
 * delegate for pictures it does not hold. A corner button leads out, behind a passcode prompt if a
 * check was given. Until a delegate is set the row is empty.
 */
#include "cues/CoverFlowView.h"

#include "cues/CoverFlowTileGeometry.h"
#include "cues/CoverFlowViewDelegate.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Label.h"
#include "widgets/AlertPrompt.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kButtonSide = 28;
// With a side of 28 this leaves 4 pixels to the right and bottom edges.
constexpr int kButtonInset = 32;
// Six on each side and the middle make at most 13 tiles a draw, below the cache's capacity of 18,
// so a draw does not evict tiles it has just painted.
constexpr int kVisibleNeighbours = 6;
constexpr int kPortraitTapLift = 24;
constexpr int kOKButton = 1;

QImage imageNamed(const char* name)
{
    return Image::named(QString::fromLatin1(name)).pixels();
}
} // namespace

// unlocked_ must test the member, as the parameter has been moved from by then; this relies on
// passcodeCheck_ being declared before unlocked_. An empty check starts the view unlocked, with
// the exit face.
CoverFlowView::CoverFlowView(const QRect& frame, PasscodeCheck passcodeCheck, QWidget* parent)
    : View(frame, parent)
    , motion_(motionListener())
    , tiles_([this](int index) { return delegate_ ? delegate_->flowCoverPicture(index) : QImage(); })
    , selectedFrame_(CoverFlowTileCache::makeTile(imageNamed("coverflow_selected_frame.png")))
    , passcodeCheck_(std::move(passcodeCheck))
    , unlocked_(!passcodeCheck_)
{
    setBackgroundColor(Qt::black);
    cornerButton_ = new Button(QRect(width() - kButtonInset, height() - kButtonInset, kButtonSide, kButtonSide), this);
    if (unlocked_) {
        showExitFace();
    } else {
        cornerButton_->setBackgroundImage(Image::named(QStringLiteral("coverflow_lock.png")));
        Autoresizing::setMask(cornerButton_, Autoresizing::FlexibleRightMargin | Autoresizing::FlexibleTopMargin);
        connect(cornerButton_, &Control::touchUpInside, this, &CoverFlowView::unlockCoverFlow);
    }

    textLabel_ = new Label(QRect(0, height() - 160, width(), 28), this);
    textLabel_->setFont(Fonts::boldSystem(18));
    textLabel_->setTextColor(Qt::white);
    textLabel_->setTextAlignment(Qt::AlignCenter);
    Autoresizing::setMask(textLabel_,
        Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin | Autoresizing::FlexibleTopMargin);

    boLabel_ = new Label(QRect(width() - 48, 3, 38, 30), this);
    boLabel_->setFont(Fonts::boldSystem(18));
    boLabel_->setTextColor(Qt::white);
    boLabel_->setTextAlignment(Qt::AlignCenter);
    boLabel_->setText(QStringLiteral("BO"));
    boLabel_->setBackgroundColor(Qt::black);
    boLabel_->setStyleSheet(QStringLiteral("border: 1px solid white;"));
    Autoresizing::setMask(boLabel_, Autoresizing::FlexibleLeftMargin);
    boLabel_->hide();
}

CoverFlowView::~CoverFlowView() = default;

CoverFlowMotion::Listener CoverFlowView::motionListener()
{
    return {[this] { return count(); }, [this] { update(); }, [this](int index) { reportIndex(index); }};
}

int CoverFlowView::count() const
{
    return delegate_ ? std::max(0, delegate_->flowCoverNumberImages()) : 0;
}

void CoverFlowView::reportIndex(int index)
{
    if (delegate_)
        delegate_->flowCoverDidChangeIndex(index);
}

void CoverFlowView::showExitFace()
{
    // The lock face's connection has to go first, or one tap would run both unlockCoverFlow() and
    // close() and tell the delegate to exit twice.
    disconnect(cornerButton_, &Control::touchUpInside, this, nullptr);
    cornerButton_->setBackgroundImage(Image::named(QStringLiteral("coverflow_exit.png")));
    Autoresizing::setMask(cornerButton_, Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleTopMargin);
    connect(cornerButton_, &Control::touchUpInside, this, &CoverFlowView::close);
    unlocked_ = true;
}

void CoverFlowView::setSelectedCueIndex(int index)
{
    motion_.setSelectedIndex(index);
    update();
}

void CoverFlowView::reloadImageAtIndex(int index)
{
    tiles_.reload(index);
    update();
}

void CoverFlowView::setTVStyle(bool on)
{
    tvStyle_ = on;
    if (!on)
        return;
    textLabel_->setFont(Fonts::boldSystem(28));
    textLabel_->setFrame(QRect(0, height() - 170, width(), 100));
    boLabel_->setFont(Fonts::boldSystem(36));
    boLabel_->setFrame(QRect(width() - 100, 30, 76, 56));
    boLabel_->setStyleSheet(QStringLiteral("border: 2px solid white;"));
    cornerButton_->hide();
}

void CoverFlowView::layoutSubviews()
{
    cornerButton_->setFrame(QRect(width() - kButtonInset, height() - kButtonInset, kButtonSide, kButtonSide));
    const QSize outer = parentWidget() ? parentWidget()->size() : size();
    if (tvStyle_) {
        textLabel_->setFrame(QRect(0, outer.height() - 76, width(), 60));
        motion_.setVertical(false);
    } else {
        // A square parent counts as landscape. In a 768 by 1024 parent the label starts at 904, in
        // a 1024 by 768 one at 726. The direction set here also decides the tile size in draw()
        // and the place of the tap square.
        const bool portrait = outer.height() > outer.width();
        textLabel_->setFrame(QRect(0, outer.height() - (portrait ? 120 : 42), outer.width(), 28));
        motion_.setVertical(portrait);
    }
    update();
}

void CoverFlowView::close()
{
    motion_.setVertical(true);
    if (delegate_)
        delegate_->exitFlowCoverMode();
}

void CoverFlowView::unlockCoverFlow()
{
    if (unlocked_) {
        if (delegate_)
            delegate_->exitFlowCoverMode();
        return;
    }
    if (showingAlert_)
        return;
    auto alert = AlertPrompt::create(QCoreApplication::translate("Localizable", "Enter Password\n\n"),
        QStringLiteral(" "), this, QCoreApplication::translate("Localizable", ButtonTitle::kCancel.data()),
        QCoreApplication::translate("Localizable", ButtonTitle::kOK.data()));
    showingAlert_ = true;
    alert->show();
}

void CoverFlowView::alertViewDidDismissWithButtonIndex(AlertView* alert, int buttonIndex)
{
    // Cleared before anything else, since a wrong passcode calls unlockCoverFlow() again, which
    // would return at once with the flag still up. Cancel leaves the lock as it was.
    showingAlert_ = false;
    if (buttonIndex != kOKButton)
        return;
    if (!passcodeCheck_ || !passcodeCheck_(AlertPrompt::enteredText(*alert))) {
        unlockCoverFlow();
        return;
    }
    if (delegate_)
        showExitFace();
}

bool CoverFlowView::isInTapSquare(QPointF point) const
{
    // In a portrait view of 768 by 1024 the square spans 128 to 640 across and 232 to 744 down.
    QRectF square(0, 0, kTapSquare, kTapSquare);
    square.moveCenter(QRectF(rect()).center());
    if (motion_.isVertical())
        square.translate(0, -kPortraitTapLift);
    return square.contains(point);
}

void CoverFlowView::touchesBegan(const Touches& touches)
{
    motion_.touchBegan(touches.front().locationInView(this), width());
}

void CoverFlowView::touchesMoved(const Touches& touches)
{
    motion_.touchMoved(touches.front().locationInView(this), width());
}

void CoverFlowView::touchesEnded(const Touches& touches)
{
    const QPointF point = touches.front().locationInView(this);
    // touchEnded() stands first so that the motion hears of the touch's end wherever the finger
    // lifts.
    if (motion_.touchEnded(point, width()) && isInTapSquare(point))
        touchAtIndex(motion_.tappedIndex());
}

void CoverFlowView::touchesCancelled(const Touches&)
{
}

void CoverFlowView::touchAtIndex(int index)
{
    if (delegate_)
        delegate_->flowCoverDidSelect(index);
    motion_.toggleSelection(index);
}

void CoverFlowView::draw(QPainter& painter)
{
    const int n = count();
    if (n == 0)
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const CoverFlowTileGeometry geometry(size(), motion_.isVertical() && !tvStyle_);
    // Rounds to the nearest tile, halves upward: 2.4 gives 2 and 2.5 gives 3.
    const int middle = int(std::floor(offset() + 0.5));
    // Painted from both far ends inward, so that nearer tiles cover farther ones and the middle
    // comes last. With 20 pictures and middle 2 the order is 0, 1, 8, 7, 6, 5, 4, 3, 2.
    std::vector<int> order;
    for (int i = std::max(0, middle - kVisibleNeighbours); i < middle; ++i)
        order.push_back(i);
    for (int i = std::min(middle + kVisibleNeighbours, n - 1); i >= middle; --i)
        order.push_back(i);
    for (int index : order) {
        const double distance = index - offset();
        const QPolygonF quad = geometry.tile(distance);
        const QPolygonF mirrored = geometry.reflection(distance);
        const CoverFlowTileCache::Tile& tile = tiles_.tile(index);
        drawTile(painter, tile.picture, tile.reflection, quad, mirrored);
        // The frame was squared by makeTile() like the pictures, so it fits the same corners.
        if (index == selectedIndex())
            drawTile(painter, selectedFrame_.picture, selectedFrame_.reflection, quad, mirrored);
    }
}

void CoverFlowView::drawTile(QPainter& painter, const QImage& picture, const QImage& reflection, const QPolygonF& quad,
    const QPolygonF& mirrored) const
{
    constexpr double kSide = CoverFlowTileCache::kTileSize;
    const QPolygonF sourceCorners({QPointF(0, 0), QPointF(kSide, 0), QPointF(kSide, kSide), QPointF(0, kSide)});
    QTransform transform;
    // Reflection first, so that the picture lies on top where they meet.
    for (const auto& [image, target] : {std::pair{&reflection, &mirrored}, std::pair{&picture, &quad}}) {
        if (!QTransform::quadToQuad(sourceCorners, *target, transform))
            continue;
        painter.save();
        // Combined with the transform already on the painter; save and restore keep the
        // reflection's mapping out of the picture's.
        painter.setTransform(transform, true);
        painter.drawImage(0, 0, *image);
        painter.restore();
    }
}
