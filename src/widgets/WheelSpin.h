#pragma once

#include "platform/uikit/MainTimer.h"

#include <functional>

// How one picker wheel turns: it follows the finger while dragged, spins on when flicked,
// slows down evenly and comes to rest on a whole row. Positions are in rows (row 2.5 lies
// halfway between rows 2 and 3 under the band); a finger moving up turns to later rows.
class WheelSpin {
public:
    struct Listener {
        std::function<void()> moved;
        // The wheel came to rest on `row` after the operator turned it.
        std::function<void(int row)> landed;
    };

    static constexpr double kDeceleration = 40.0; // rows per second squared
    static constexpr double kMaxSpeed = 40.0; // rows per second
    // The release speed is measured over at most this much of the drag's end.
    static constexpr double kSpeedWindow = 0.1;
    static constexpr double kFramePeriod = 1.0 / 60.0;

    WheelSpin(int rows, double rowHeight, Listener listener);

    double position() const { return position_; }
    // The row under the band.
    int row() const;
    bool isSpinning() const { return timer_.isActive(); }
    // Stops the wheel on the row at once, without reporting it.
    void setRow(int row);

    // y: the finger's height in points. A touch stops a spinning wheel where it is.
    void dragBegan(double y);
    void dragMoved(double y);
    void dragEnded(double y);
    // Spins to the row `rows` further (a tap above or below the band).
    void spinBy(int rows);

private:
    double clamped(double position) const;
    double draggedTo(double y) const;
    double releaseSpeed(double now) const;
    void spinTo(int target);
    void step();
    void land();

    int rows_;
    double rowHeight_;
    Listener listener_;
    MainTimer timer_;
    double position_ = 0.0;

    double dragStartY_ = 0.0;
    double dragStartPosition_ = 0.0;
    double sampleTime_ = 0.0;
    double samplePosition_ = 0.0;
    double lastMoveTime_ = 0.0;
    double lastMovePosition_ = 0.0;

    double spinFrom_ = 0.0;
    int spinTarget_ = 0;
    double spinSpeed_ = 0.0;
    double spinDuration_ = 0.0;
    double spinStart_ = 0.0;
};
