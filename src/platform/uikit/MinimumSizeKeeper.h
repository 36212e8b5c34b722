#pragma once

#include <QObject>

class QWidget;

// Holds a top-level window at its minimum size itself. A window manager enforces the size hint,
// but where none runs (a bare X server) the window system may make the window smaller.
class MinimumSizeKeeper : public QObject {
public:
    // Watches `window`, which owns the keeper.
    explicit MinimumSizeKeeper(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
};
