#pragma once

#include "platform/uikit/View.h"

#include <functional>
#include <vector>

class Button;

// The shared edit menu: a dark bar of commands shown over a target rectangle, its arrow
// pointing at the target. A command, or a touch anywhere outside the bar, closes it; that
// touch does nothing else (OutsideTap). Showing and hiding are announced with the platform's
// menu notifications, so that the mixer takes no touches meanwhile.
class EditMenuView : public View {
    Q_OBJECT
public:
    struct Item {
        QString title;
        std::function<void()> perform;
    };

    explicit EditMenuView(QWidget* parent);

    // `target` in `anchor`'s coordinates; with no item the menu stays closed (false).
    bool showMenu(const QRect& target, const QWidget* anchor, std::vector<Item> items);
    void hideMenu();
    bool isMenuVisible() const { return !isHidden(); }
    // The titles shown, in order, and the button of one of them.
    QStringList titles() const;
    Button* buttonTitled(const QString& title) const;

protected:
    void draw(QPainter& painter) override;

private:
    void clearButtons();
    QRectF barRect() const;

    std::vector<Button*> buttons_;
    int arrowX_ = 0;
    bool arrowUp_ = false;
};
