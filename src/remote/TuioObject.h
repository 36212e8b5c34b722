#pragma once

#include "remote/TuioCursor.h"

#include <QString>

struct TuioSpeed {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;

    friend bool operator==(const TuioSpeed&, const TuioSpeed&) = default;
};

// A tagged object lying on a TUIO touch table: a cursor with a fiducial marker, an angle and
// a speed.
class TuioObject : public TuioCursor {
public:
    TuioObject(quint32 uniqueID, quint32 fiducialID, TuioPoint position, float angle, TuioSpeed speed,
        float rotationAccel, float movementAccel);

    quint32 fiducialID() const { return fiducialID_; }
    float angle() const { return angle_; }
    void setAngle(float angle) { angle_ = angle; }
    TuioSpeed speed() const { return speed_.get(); }
    void setSpeed(TuioSpeed speed) { speed_.set(speed); }

    // The diagnostic line printInfo writes to the standard output.
    QString info() const;
    void printInfo() const;

private:
    const quint32 fiducialID_;
    float angle_;
    CrossThreadValue<TuioSpeed> speed_;
};
