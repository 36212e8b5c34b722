/*
 * Adds marker, angle and speed to a cursor and formats its ids, position and angle as text for the
 * standard output.
 */
#include "remote/TuioObject.h"

#include <QString>

#include <cstdio>

TuioObject::TuioObject(quint32 uniqueID, quint32 fiducialID, TuioPoint position, float angle, TuioSpeed speed,
    float rotationAccel, float movementAccel)
    : TuioCursor(uniqueID, position, rotationAccel, movementAccel)
    , fiducialID_(fiducialID)
    , angle_(angle)
    , speed_(speed)
{
}

QString TuioObject::info() const
{
    // Read once, so that the x and y printed belong to the same point.
    const TuioPoint where = position();
    return QString::asprintf("sid: %d fid: %d 's Info:\rPosition: %f , %f \rAngle: %f \r\r", int(uniqueID()),
        int(fiducialID_), double(where.x), double(where.y), double(angle_));
}

void TuioObject::printInfo() const
{
    std::fputs(info().toUtf8().constData(), stdout);
}
