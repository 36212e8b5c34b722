#pragma once

#include "cues/ExternalScreenList.h"

#include <QList>
#include <QObject>

#include <functional>

// The machine's screens, following the application's screen added and removed signals and
// each screen's size. The console's own screen is the one its window is on, wherever the
// desktop lists it; the others follow in the desktop's order.
class GuiScreenList final : public QObject, public ExternalScreenList {
public:
    // ownScreen gives the screen of the console's window; the desktop's first when it gives none.
    explicit GuiScreenList(std::function<QScreen*()> ownScreen);

    int count() const override;
    QRect geometry(int index) const override;
    QScreen* screen(int index) const override;

private:
    void follow(QScreen* screen);
    QList<QScreen*> ownFirst() const;

    std::function<QScreen*()> ownScreen_;
};
