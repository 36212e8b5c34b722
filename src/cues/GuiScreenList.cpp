#include "cues/GuiScreenList.h"

#include <QGuiApplication>
#include <QScreen>

GuiScreenList::GuiScreenList(std::function<QScreen*()> ownScreen)
    : ownScreen_(std::move(ownScreen))
{
    for (QScreen* present : QGuiApplication::screens())
        follow(present);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* added) {
        follow(added);
        notifyChanged();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] { notifyChanged(); });
}

// A new mode shows as a new size of the screen.
void GuiScreenList::follow(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, [this] { notifyModeChanged(); });
}

int GuiScreenList::count() const
{
    return int(QGuiApplication::screens().size());
}

QRect GuiScreenList::geometry(int index) const
{
    QScreen* found = screen(index);
    return found ? found->geometry() : QRect();
}

QScreen* GuiScreenList::screen(int index) const
{
    const QList<QScreen*> screens = ownFirst();
    return index >= 0 && index < screens.size() ? screens[index] : nullptr;
}

// A console window on a screen the desktop does not list first must not be taken for the
// screen outside and covered by it.
QList<QScreen*> GuiScreenList::ownFirst() const
{
    QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* own = ownScreen_();
    if (own && screens.removeOne(own))
        screens.prepend(own);
    return screens;
}
