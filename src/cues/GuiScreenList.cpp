#include "cues/GuiScreenList.h"

#include <QGuiApplication>
#include <QScreen>

GuiScreenList::GuiScreenList()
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
    const QList<QScreen*> screens = QGuiApplication::screens();
    return index >= 0 && index < screens.size() ? screens[index] : nullptr;
}
