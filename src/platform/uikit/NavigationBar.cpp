#include "platform/uikit/NavigationBar.h"

#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FittingFont.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationItem.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kItemHeight = 30;
constexpr int kSideMargin = 5;
constexpr int kItemPadding = 12;
constexpr int kArrowDepth = 10;
constexpr int kBackButtonMaxWidth = 120;
constexpr int kTitleFontSize = 20;
// A title too long for its room shrinks down to this size before it is cut short.
constexpr int kSmallestTitleFontSize = 14;
constexpr int kTitleGap = 6;

// The bar button look (a dark rounded plate), or a plate with an arrow at its left edge.
Image barButtonPlate(QSize size, bool arrow, bool pressed)
{
    QImage pixels(size, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF r = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
    if (arrow) {
        path.moveTo(r.left(), r.center().y());
        path.lineTo(r.left() + kArrowDepth, r.top());
        path.lineTo(r.right() - 4, r.top());
        path.quadTo(r.right(), r.top(), r.right(), r.top() + 4);
        path.lineTo(r.right(), r.bottom() - 4);
        path.quadTo(r.right(), r.bottom(), r.right() - 4, r.bottom());
        path.lineTo(r.left() + kArrowDepth, r.bottom());
        path.closeSubpath();
    } else {
        path.addRoundedRect(r, 5, 5);
    }
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, pressed ? QColor(20, 24, 30) : QColor(70, 78, 92));
    fill.setColorAt(1, pressed ? QColor(40, 46, 56) : QColor(28, 32, 40));
    painter.setPen(QPen(QColor(10, 10, 12), 1));
    painter.setBrush(fill);
    painter.drawPath(path);
    return Image(pixels);
}

Button* makeBarButton(QWidget* parent, const QString& title, const Image& image, bool arrow)
{
    auto* button = new Button(parent);
    button->setTitleFont(Fonts::boldSystem(12));
    button->setTitle(title);
    button->setImage(image);
    const int textWidth = int(Fonts::textWidth(title, Fonts::boldSystem(12)));
    const int width = std::min(
        kBackButtonMaxWidth, std::max(50, textWidth + image.width() + 2 * kItemPadding + (arrow ? kArrowDepth : 0)));
    button->resize(width, kItemHeight);
    button->setBackgroundImage(barButtonPlate(button->size(), arrow, false));
    button->setBackgroundImage(barButtonPlate(button->size(), arrow, true), Button::Highlighted);
    if (arrow)
        button->setContentEdgeInsets(QMargins(kArrowDepth, 0, 2, 0));
    return button;
}
} // namespace

NavigationBar::NavigationBar(QWidget* parent)
    : View(QRect(0, 0, 320, kHeight), parent)
    , backButton_(makeBarButton(this, QString(), Image(), true))
    , titleLabel_(new Label(this))
{
    titleLabel_->setFont(Fonts::boldSystem(kTitleFontSize));
    titleLabel_->setTextColor(Qt::white);
    titleLabel_->setTextAlignment(Qt::AlignHCenter);
    backButton_->hide();
    connect(backButton_, &Button::touchUpInside, this, &NavigationBar::backTapped);
}

QWidget* NavigationBar::viewForItem(BarButtonItem* item)
{
    if (!item)
        return nullptr;
    if (item->customView()) {
        item->customView()->setParent(this);
        item->customView()->show();
        return item->customView();
    }
    Button* button = makeBarButton(this, item->displayTitle(), item->image(), false);
    button->setEnabled(item->isEnabled());
    connect(button, &Button::touchUpInside, item, &BarButtonItem::trigger);
    ownedItemViews_.append(button);
    button->show();
    return button;
}

void NavigationBar::clearItemViews()
{
    for (QWidget* view : std::as_const(ownedItemViews_))
        delete view;
    ownedItemViews_.clear();
    for (QWidget* view : {leftView_.data(), rightView_.data(), titleView_.data()}) {
        if (view)
            view->hide();
    }
}

void NavigationBar::showItems(NavigationItem* top, NavigationItem* below)
{
    clearItemViews();
    titleLabel_->setText(top ? top->title() : QString());
    titleView_ = top ? top->titleView() : nullptr;
    if (titleView_) {
        titleView_->setParent(this);
        titleView_->show();
    }
    titleLabel_->setVisible(!titleView_);
    leftView_ = top ? viewForItem(top->leftBarButtonItem()) : nullptr;
    rightView_ = top ? viewForItem(top->rightBarButtonItem()) : nullptr;

    const bool showsBack = below && !leftView_ && !(top && top->hidesBackButton());
    backButton_->setVisible(showsBack);
    if (showsBack) {
        const BarButtonItem* back = below->backBarButtonItem();
        const QString title
            = back ? back->title() : (below->title().isEmpty() ? QStringLiteral("Back") : below->title());
        delete backButton_;
        backButton_ = makeBarButton(this, title, Image(), true);
        connect(backButton_, &Button::touchUpInside, this, &NavigationBar::backTapped);
        backButton_->show();
    }
    layoutSubviews();
}

void NavigationBar::layoutSubviews()
{
    const int y = (kHeight - kItemHeight) / 2;
    QWidget* left = backButton_->isVisible() ? backButton_ : leftView_.data();
    int leftEdge = kSideMargin;
    int rightEdge = width() - kSideMargin;
    if (left) {
        left->move(kSideMargin, left->height() <= kHeight ? (kHeight - left->height()) / 2 : y);
        leftEdge = left->geometry().right() + 1;
    }
    if (rightView_) {
        rightView_->move(width() - kSideMargin - rightView_->width(), (kHeight - rightView_->height()) / 2);
        rightEdge = rightView_->x();
    }
    const int side = std::max(leftEdge, width() - rightEdge) + kTitleGap;
    QRect title(side, 0, std::max(0, width() - 2 * side), kHeight);
    QFont font = FittingFont::fitting(
        Fonts::boldSystem(kTitleFontSize), titleLabel_->text(), title.width(), kSmallestTitleFontSize);
    // A title too long for the middle takes the whole space between the items, off centre.
    if (QFontMetrics(font).horizontalAdvance(titleLabel_->text()) > title.width()) {
        title = QRect(leftEdge + kTitleGap, 0, std::max(0, rightEdge - leftEdge - 2 * kTitleGap), kHeight);
        font = FittingFont::fitting(
            Fonts::boldSystem(kTitleFontSize), titleLabel_->text(), title.width(), kSmallestTitleFontSize);
    }
    titleLabel_->setFont(font);
    titleLabel_->setFrame(title);
    if (titleView_)
        titleView_->move(width() / 2 - titleView_->width() / 2, (kHeight - titleView_->height()) / 2);
}

void NavigationBar::draw(QPainter& painter)
{
    QLinearGradient fill(0, 0, 0, kHeight);
    fill.setColorAt(0, QColor(64, 70, 82));
    fill.setColorAt(1, QColor(22, 25, 31));
    painter.fillRect(rect(), fill);
    painter.setPen(QColor(8, 8, 10));
    painter.drawLine(0, kHeight - 1, width(), kHeight - 1);
}
