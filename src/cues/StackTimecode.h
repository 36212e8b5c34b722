#pragma once

#include <QString>

// The running-time text of the stack lists: tenths of a second, with minutes, hours and days
// shown only once reached ("4.0s", "01:05.3", "01:02:05.0", "1d 01:01:01.5").
class StackTimecode {
public:
    static QString fromTotalSeconds(float seconds);
};
