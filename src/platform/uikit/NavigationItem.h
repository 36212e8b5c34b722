#pragma once

#include "platform/uikit/BarButtonItem.h"

#include <QObject>
#include <QPointer>

// What a screen shows in the navigation bar while it is on top: its title (or a title
// view), the left and right items, and the back item the next screen offers to return to it.
class NavigationItem : public QObject {
    Q_OBJECT
public:
    explicit NavigationItem(QObject* parent = nullptr);

    QString title() const { return title_; }
    void setTitle(const QString& title);
    QWidget* titleView() const { return titleView_; }
    void setTitleView(QWidget* view);
    BarButtonItem* leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(BarButtonItem* item);
    BarButtonItem* rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(BarButtonItem* item);
    BarButtonItem* backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(BarButtonItem* item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides);

signals:
    void changed();

private:
    void watch(BarButtonItem* item);

    QString title_;
    QPointer<QWidget> titleView_;
    QPointer<BarButtonItem> left_;
    QPointer<BarButtonItem> right_;
    QPointer<BarButtonItem> back_;
    bool hidesBackButton_ = false;
};
