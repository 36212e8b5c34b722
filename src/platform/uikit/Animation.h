#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

class View;

// A block of view changes that run together over one duration (ease in, ease out), with an
// optional step that runs once they have arrived. Collect the changes, then commit():
//     Animation(0.25).frame(chip, target).alpha(chip, 1.0).commit([this] { chipShown(); });
// Frames move from where the view is at commit. Animations run on MainTimer, so a
// ManualScreenTime steps them; with durations switched to zero (tests) everything arrives, and
// the completion runs, inside commit().
class Animation {
public:
    explicit Animation(double durationSeconds);

    Animation& frame(QWidget* view, const QRect& target);
    Animation& alpha(View* view, double target);
    // Any other value: `apply` gets from..to; it is skipped once `guard` is gone.
    Animation& value(QObject* guard, double from, double to, std::function<void(double)> apply);

    void commit(std::function<void()> completion = {});

    // Ends every block in flight where it stands, its completion unrun: for a window closing
    // while the application goes on, whose views and owners the completions would reach into.
    static void stopAll();

    static void setDurationsZero(bool zero);
    static bool durationsZero();

private:
    struct Tween {
        QPointer<QObject> guard;
        std::function<void(double progress)> apply;
    };
    double duration_;
    std::vector<Tween> tweens_;
    std::vector<std::function<void()>> starts_;
};
