#pragma once

// What both halves of the stack playback screen measure alike: the selection bar's height,
// the room left under each list, and how long a list the operator dragged keeps still before
// a selection move scrolls it again.
struct StackPlayLayout {
    static constexpr int kBarHeight = 74;
    static constexpr int kBottomInset = 56;
    // The part of a list under its toolbar that a selected row must not hide behind.
    static constexpr int kVisibleHeightInset = 57;
    static constexpr double kScrollPauseSeconds = 3.0;
};
