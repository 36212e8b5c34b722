#pragma once

#include <QRect>

#include <functional>

class QScreen;

// The screens the console can draw on; the first is the console's own. Tests hand the
// external display a list of their own.
class ExternalScreenList {
public:
    virtual ~ExternalScreenList() = default;
    virtual int count() const = 0;
    virtual QRect geometry(int index) const = 0;
    // The platform screen, when there is one behind the entry.
    virtual QScreen* screen(int index) const = 0;

    // Called when a screen comes or goes.
    void setChanged(std::function<void()> changed) { changed_ = std::move(changed); }
    // Called when a screen's mode (its size) changes.
    void setModeChanged(std::function<void()> modeChanged) { modeChanged_ = std::move(modeChanged); }

protected:
    void notifyChanged()
    {
        if (changed_)
            changed_();
    }
    void notifyModeChanged()
    {
        if (modeChanged_)
            modeChanged_();
    }

private:
    std::function<void()> changed_;
    std::function<void()> modeChanged_;
};
