#pragma once

#include "cues/ExternalScreenList.h"

#include <QObject>

// The machine's screens, following the application's screen added and removed signals and
// each screen's size.
class GuiScreenList final : public QObject, public ExternalScreenList {
public:
    GuiScreenList();

    int count() const override;
    QRect geometry(int index) const override;
    QScreen* screen(int index) const override;

private:
    void follow(QScreen* screen);
};
