#pragma once

#include <QString>

// The loop button's five modes, in the order a tap moves through them: 0, 3, 4, 1, 2.
class StackLoopMode {
public:
    static constexpr int kCount = 5;

    static bool isValid(int mode) { return mode >= 0 && mode < kCount; }
    // The mode a tap selects from `mode`; an unknown mode stays as it is.
    static int next(int mode);
    // The button's picture for the mode; empty for an unknown mode.
    static QString imageName(int mode);
};
