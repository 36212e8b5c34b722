#pragma once

#include "platform/foundation/Topic.h"
#include "platform/uikit/View.h"

#include <QPointer>

#include <functional>
#include <vector>

class Button;

// The shared edit menu, one to a window: a dark bar of commands shown over a target
// rectangle, its arrow pointing at the target; below the target only where the window has no
// room above it. A command, or a touch anywhere outside the bar, closes it; that touch does
// nothing else (OutsideTap). Showing and hiding are announced, so that the mixer takes no
// touches meanwhile.
class EditMenuView : public View {
    Q_OBJECT
public:
    struct Item {
        QString title;
        std::function<void()> perform;
    };
    static constexpr Topic<NoPayload> didShowMenuNotification{"UIMenuControllerDidShowMenuNotification"};
    static constexpr Topic<NoPayload> didHideMenuNotification{"UIMenuControllerDidHideMenuNotification"};

    // The menu of the window `inWindow` lies in, made on first use.
    static EditMenuView* shared(QWidget* inWindow);
    // That menu if it was made, or null.
    static EditMenuView* existing(const QWidget* inWindow);

    // `target` in `anchor`'s coordinates; with no item the menu stays closed (false).
    bool showMenu(const QRect& target, const QWidget* anchor, std::vector<Item> items);
    void hideMenu();
    bool isMenuVisible() const { return !isHidden(); }
    // The view the shown menu's target lies in.
    const QWidget* anchor() const { return anchor_; }
    // The titles shown, in order, and the button of one of them.
    QStringList titles() const;
    Button* buttonTitled(const QString& title) const;

protected:
    void draw(QPainter& painter) override;

private:
    explicit EditMenuView(QWidget* window);
    void clearButtons();
    QRectF barRect() const;

    std::vector<Button*> buttons_;
    QPointer<const QWidget> anchor_;
    int arrowX_ = 0;
    bool arrowUp_ = false;
};
