#include "platform/uikit/NavigationItem.h"

NavigationItem::NavigationItem(QObject* parent)
    : QObject(parent)
{
}

void NavigationItem::setTitle(const QString& title)
{
    title_ = title;
    emit changed();
}

void NavigationItem::setTitleView(QWidget* view)
{
    titleView_ = view;
    emit changed();
}

void NavigationItem::watch(BarButtonItem* item)
{
    if (!item)
        return;
    if (!item->parent())
        item->setParent(this);
    connect(item, &BarButtonItem::changed, this, &NavigationItem::changed, Qt::UniqueConnection);
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem* item)
{
    watch(item);
    left_ = item;
    emit changed();
}

void NavigationItem::setRightBarButtonItem(BarButtonItem* item)
{
    watch(item);
    right_ = item;
    emit changed();
}

void NavigationItem::setBackBarButtonItem(BarButtonItem* item)
{
    watch(item);
    back_ = item;
    emit changed();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    hidesBackButton_ = hides;
    emit changed();
}
