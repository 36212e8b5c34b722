/*
 * Holds the state of a touch point: a fixed id, two positions and two accelerations. The positions
 * go through CrossThreadValue, while the accelerations are plain floats, so sharing those between
 * threads needs synchronisation by the caller.
 */
#pragma once

#include "platform/foundation/CrossThreadValue.h"

#include <QtGlobal>

struct TuioPoint {
    float x = 0.0f;
    float y = 0.0f;

    // Compares the floats exactly, without a tolerance.
    friend bool operator==(const TuioPoint&, const TuioPoint&) = default;
};

// One touch point of TUIO table-top input. Positions are read and written as whole values
// from any thread.
class TuioCursor {
public:
    TuioCursor(quint32 uniqueID, TuioPoint position, float rotationAccel, float movementAccel);
    // Virtual so that a derived object can be deleted through a TuioCursor pointer.
    virtual ~TuioCursor() = default;

    quint32 uniqueID() const { return uniqueID_; }
    TuioPoint position() const { return position_.get(); }
    void setPosition(TuioPoint position) { position_.set(position); }
    // Stays put when setPosition() moves the cursor; only setOriginalPosition() changes it.
    TuioPoint originalPosition() const { return originalPosition_.get(); }
    void setOriginalPosition(TuioPoint position) { originalPosition_.set(position); }
    float rotationAccel() const { return rotationAccel_; }
    void setRotationAccel(float accel) { rotationAccel_ = accel; }
    float movementAccel() const { return movementAccel_; }
    void setMovementAccel(float accel) { movementAccel_ = accel; }

private:
    const quint32 uniqueID_;
    CrossThreadValue<TuioPoint> position_;
    CrossThreadValue<TuioPoint> originalPosition_;
    float rotationAccel_;
    float movementAccel_;
};
