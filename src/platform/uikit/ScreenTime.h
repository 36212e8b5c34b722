#pragma once

class ManualScreenTime;

// The time base of touch holds, repeats and animations, in seconds. It reads the program's
// steady clock, or the clock of the ManualScreenTime a test installed.
class ScreenTime {
public:
    static double now();
};
