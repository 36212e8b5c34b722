#pragma once

#include <QWidget>

// What both halves of the stack playback screen measure alike: the selection bar's height,
// the room left under each list, how long a list the operator dragged keeps still before
// a selection move scrolls it again, and how long a change of a view takes.
struct StackPlayLayout {
    static constexpr int kBarHeight = 74;
    static constexpr int kBottomInset = 56;
    // The part of a list under its toolbar that a selected row must not hide behind.
    static constexpr int kVisibleHeightInset = 57;
    static constexpr double kScrollPauseSeconds = 3.0;

    // What is not on screen changes at once: nothing is left animating behind a hidden pane.
    static double secondsOnScreen(const QWidget& view, double seconds) { return view.isVisible() ? seconds : 0.0; }
};
