/*
 * Shows a row of command buttons near a target rectangle and takes it away again after a command
 * or a press outside. showMenu rebuilds the buttons, places the bar and starts watching the
 * application's events; hideMenu ends the watch. The widget's own hidden flag serves as the open
 * state. Since showMenu begins with hideMenu, a menu replaced while open is announced as hidden
 * before the new one is announced as shown.
 */
#include "shell/EditMenuView.h"

#include "mixer/MixerView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int kButtonWidth = 72;
constexpr int kHeight = 36;
constexpr int kGap = 4;
constexpr double kTitleSize = 14.0;
constexpr double kCornerRadius = 6.0;
constexpr QColor kMenuColor{30, 30, 30, 235};
} // namespace

EditMenuView::EditMenuView(QWidget* parent)
    : View(parent)
{
    hide();
}

EditMenuView::~EditMenuView()
{
    qApp->removeEventFilter(this);
}

void EditMenuView::clearButtons()
{
    // Deletion waits for the event loop, because a command may open a new menu from inside the
    // click of one of these buttons.
    for (Button* button : buttons_)
        button->deleteLater();
    buttons_.clear();
}

bool EditMenuView::showMenu(const QRect& target, const QWidget* anchor, std::vector<Item> items)
{
    hideMenu();
    clearButtons();
    if (items.empty() || !parentWidget())
        return false;
    int x = 0;
    for (Item& item : items) {
        auto* button = new Button(QRect(x, 0, kButtonWidth, kHeight), this);
        button->setTitle(item.title);
        button->setTitleColor(Qt::white);
        button->setTitleFont(Fonts::boldSystem(kTitleSize));
        // The bar closes before the command runs; the other way round, a menu opened by the
        // command itself would be closed again at once.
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
    // Centred on the target, then kept inside the parent: three buttons are 216 wide, so a target
    // centred at 100 gives -8, which becomes 0. The inner max keeps the upper bound from falling
    // below 0 when the bar is wider than the parent, as std::clamp needs ordered bounds.
    const int left = std::clamp(area.center().x() - x / 2, 0, std::max(room.width() - x, 0));
    // Above the target if it fits, else below: a target top of 50 puts the bar at 10, while 30
    // would give -10 and so moves it under the target.
    const int top = area.top() - kHeight - kGap >= 0 ? area.top() - kHeight - kGap : area.bottom() + kGap;
    setFrame(QRect(left, top, x, kHeight));
    raise();
    show();
    qApp->installEventFilter(this);
    NotificationCenter::defaultCenter().post(MixerView::menuControllerDidShowMenuNotification);
    return true;
}

void EditMenuView::hideMenu()
{
    // Without this check, a call on a closed menu, such as the one that opens showMenu, would
    // announce a hide that had no show.
    if (isHidden())
        return;
    qApp->removeEventFilter(this);
    hide();
    NotificationCenter::defaultCenter().post(MixerView::menuControllerDidHideMenuNotification);
}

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

// A press anywhere outside the bar closes it and goes on to where it was aimed.
bool EditMenuView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && !isHidden()) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // The filter sees presses meant for other widgets, so the position goes through global
        // coordinates; a press on one of the bar's own buttons counts as inside.
        const QPoint inMenu = mapFromGlobal(press->globalPosition().toPoint());
        if (!rect().contains(inMenu))
            hideMenu();
    }
    return View::eventFilter(watched, event);
}

void EditMenuView::draw(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMenuColor);
    painter.drawRoundedRect(QRectF(bounds()), kCornerRadius, kCornerRadius);
}
