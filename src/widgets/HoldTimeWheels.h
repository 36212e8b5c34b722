#pragma once

#include <QString>

#include <array>

// The arithmetic of the hold-time picker's five wheels: days, hours, minutes, seconds and
// tenths, from 0 up to 6d 23:59:59.9.
class HoldTimeWheels {
public:
    static constexpr int kWheelCount = 5;
    static constexpr std::array<int, kWheelCount> kRowCounts{7, 24, 60, 60, 10};
    static constexpr std::array<float, kWheelCount> kSecondsPerRow{86400.0f, 3600.0f, 60.0f, 1.0f, 0.1f};

    using Rows = std::array<int, kWheelCount>;

    // The rows that show `seconds`, rounded to the nearest tenth; values past the last
    // position stop at it, negative ones at zero.
    static Rows rowsFor(float seconds);
    // The seconds the rows stand for, summed in single precision.
    static float totalSeconds(const Rows& rows);
    // Always with days: "0d 01:02:05.5".
    static QString text(float seconds);
    static QString rowTitle(int wheel, int row);
};
