/*
 * Builds a fresh row of buttons at each showing, places it in window coordinates and paints the
 * bar and arrow behind it. showMenu closes any open menu, replaces the buttons, decides the side
 * and the arrow position, then shows the view and posts. The choice of side, arrowUp_, feeds
 * barRect, which both the button layout and the painting read, so it has to be settled before
 * either. A tapped button goes through hideMenu before its command runs.
 */
#include "platform/uikit/EditMenuView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/OutsideTap.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr int kButtonWidth = 72;
constexpr int kHeight = 36;
constexpr int kGap = 2;
constexpr int kArrowLength = 8;
constexpr int kSeparatorInset = 8;
constexpr QColor kSeparatorColor{255, 255, 255, 70};
constexpr double kTitleSize = 14.0;
constexpr double kCornerRadius = 6.0;
constexpr QColor kMenuColor{30, 30, 30};
} // namespace

EditMenuView* EditMenuView::shared(QWidget* inWindow)
{
    EditMenuView* menu = existing(inWindow);
    return menu ? menu : new EditMenuView(inWindow->window());
}

EditMenuView* EditMenuView::existing(const QWidget* inWindow)
{
    // The window's direct children are the only record of the menu, so it must stay parented to
    // the window itself to be found again.
    return inWindow->window()->findChild<EditMenuView*>(QString(), Qt::FindDirectChildrenOnly);
}

EditMenuView::EditMenuView(QWidget* window)
    : View(window)
{
    hide();
    OutsideTap::closeOnTapOutside(this, [this] { hideMenu(); });
}

void EditMenuView::clearButtons()
{
    // Deletion is deferred because a command may show the menu again from inside the signal of the
    // very button being dropped.
    for (Button* button : buttons_)
        button->deleteLater();
    buttons_.clear();
}

bool EditMenuView::showMenu(const QRect& target, const QWidget* anchor, std::vector<Item> items)
{
    // Closing first posts the hide of an open menu before the next show, and also closes it when
    // the new list is empty.
    hideMenu();
    clearButtons();
    if (items.empty() || !parentWidget())
        return false;
    anchor_ = anchor;
    int x = 0;
    for (Item& item : items) {
        auto* button = new Button(QRect(x, 0, kButtonWidth, kHeight), this);
        button->setTitle(item.title);
        button->setTitleColor(Qt::white);
        button->setTitleFont(Fonts::boldSystem(kTitleSize));
        connect(button, &Control::touchUpInside, this, [this, perform = std::move(item.perform)] {
            hideMenu();
            if (perform)
                perform();
        });
        button->show();
        buttons_.push_back(button);
        x += kButtonWidth;
    }
    const QRect area(anchor->mapTo(parentWidget(), target.topLeft()), target.size());
    const QSize room = parentWidget()->size();
    // Centred on the target, then kept in the window: with two buttons (144 wide), a window of 320
    // and a target centre of 300, 228 becomes 176. The inner max keeps the clamp range valid when
    // the bar is wider than the window.
    const int left = std::clamp(area.center().x() - x / 2, 0, std::max(room.width() - x, 0));
    const int height = kHeight + kArrowLength;
    // The menu needs 36 + 8 + 2 = 46 pixels above the target: a top of 46 still fits, 45 puts it
    // below.
    arrowUp_ = area.top() - height - kGap < 0;
    const int top = arrowUp_ ? area.bottom() + kGap : area.top() - height - kGap;
    // The arrow follows the target's centre but stays clear of the rounded corners; a single
    // button leaves it 14 to 58.
    arrowX_ = std::clamp(
        area.center().x() - left, kArrowLength + int(kCornerRadius), x - kArrowLength - int(kCornerRadius));
    for (Button* button : buttons_)
        button->move(button->x(), int(barRect().top()));
    setFrame(QRect(left, top, x, height));
    raise();
    show();
    NotificationCenter::defaultCenter().post(didShowMenuNotification);
    return true;
}

void EditMenuView::hideMenu()
{
    if (isHidden())
        return;
    hide();
    NotificationCenter::defaultCenter().post(didHideMenuNotification);
}

// Hiding keeps the buttons, so this still lists the last bar until showMenu replaces them.
QStringList EditMenuView::titles() const
{
    QStringList shown;
    for (Button* button : buttons_)
        shown << button->titleForState(Button::Normal);
    return shown;
}

Button* EditMenuView::buttonTitled(const QString& title) const
{
    const auto found = std::find_if(buttons_.begin(), buttons_.end(),
        [&](Button* button) { return button->titleForState(Button::Normal) == title; });
    return found == buttons_.end() ? nullptr : *found;
}

QRectF EditMenuView::barRect() const
{
    return QRectF(0, arrowUp_ ? kArrowLength : 0, width(), kHeight);
}

void EditMenuView::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = barRect();
    // Arrow down, the bar spans 0 to 36, the base is at 35 and the tip at 44; arrow up, the bar
    // starts at 8, the base is at 9 and the tip at 0.
    const double tip = arrowUp_ ? 0 : bar.bottom() + kArrowLength;
    const double base = arrowUp_ ? bar.top() + 1 : bar.bottom() - 1;
    QPainterPath shape;
    shape.addRoundedRect(bar, kCornerRadius, kCornerRadius);
    shape.addPolygon(QPolygonF(
        {QPointF(arrowX_ - kArrowLength, base), QPointF(arrowX_, tip), QPointF(arrowX_ + kArrowLength, base)}));
    shape.setFillRule(Qt::WindingFill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMenuColor);
    painter.drawPath(shape.simplified());
    painter.setPen(QPen(kSeparatorColor, 1));
    for (size_t index = 1; index < buttons_.size(); ++index) {
        // The half pixel centres the one-pixel pen on a pixel column, so antialiasing does not
        // smear it over two.
        const double x = buttons_[index]->x() + 0.5;
        painter.drawLine(QPointF(x, bar.top() + kSeparatorInset), QPointF(x, bar.bottom() - kSeparatorInset));
    }
}
