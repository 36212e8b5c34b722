#pragma once

#include "cues/ExternalScreenList.h"

#include <QRect>

#include <vector>

// The machine's screens as a test hands them in: the console's own, and a second screen
// plugged, unplugged or switched to another mode.
class ScreensOnTheDesk final : public ExternalScreenList {
public:
    int count() const override { return int(rects.size()); }
    QRect geometry(int index) const override { return rects.at(size_t(index)); }
    QScreen* screen(int) const override { return nullptr; }
    void plug()
    {
        rects.push_back(QRect(1024, 0, 1280, 720));
        notifyChanged();
    }
    void unplug()
    {
        rects.pop_back();
        notifyChanged();
    }
    void changeMode(const QRect& rect)
    {
        rects.back() = rect;
        notifyModeChanged();
    }
    std::vector<QRect> rects{QRect(0, 0, 1024, 768)};
};
