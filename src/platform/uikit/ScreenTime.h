#pragma once

class ManualScreenTime;

// The time base of touch holds, repeats and animations, in seconds. It reads the program's
// steady clock, or the clock of the ManualScreenTime a test installed.
class ScreenTime {
public:
    static double now();
    // Names the clock now() reads. It changes whenever a test installs or removes its screen
    // time, whose clock starts afresh, so times read from different clocks are never compared.
    static unsigned clockId();
};
