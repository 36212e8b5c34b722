#pragma once

#include "platform/uikit/View.h"

#include <QPointer>

class Button;
class Label;
class NavigationItem;
class BarButtonItem;

// The dark title bar of a navigation stack: the top screen's title in the middle, its left
// item or a back button (titled after the screen below) at the left, its right item at the
// right.
class NavigationBar : public View {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit NavigationBar(QWidget* parent = nullptr);

    // Shows `top`; `below` (may be null) names the back button.
    void showItems(NavigationItem* top, NavigationItem* below);

    Button* backButton() const { return backButton_; }
    Label* titleLabel() const { return titleLabel_; }
    QWidget* leftView() const { return leftView_; }
    QWidget* rightView() const { return rightView_; }

signals:
    void backTapped();

protected:
    void draw(QPainter& painter) override;
    void layoutSubviews() override;

private:
    QWidget* viewForItem(BarButtonItem* item);
    void clearItemViews();

    Button* backButton_;
    Label* titleLabel_;
    QPointer<QWidget> leftView_;
    QPointer<QWidget> rightView_;
    QPointer<QWidget> titleView_;
    QList<QWidget*> ownedItemViews_;
};
