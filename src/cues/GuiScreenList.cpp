#include "cues/GuiScreenList.h"

#include <QGuiApplication>
#include <QScreen>

GuiScreenList::GuiScreenList()
{
    connect(qApp, &QGuiApplication::screenAdded, this, [this] { notifyChanged(); });
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] { notifyChanged(); });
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
