/*
 * Sets up a touch point whose original position starts out equal to its current one.
 */
#include "remote/TuioCursor.h"

TuioCursor::TuioCursor(quint32 uniqueID, TuioPoint position, float rotationAccel, float movementAccel)
    : uniqueID_(uniqueID)
    , position_(position)
    , originalPosition_(position)
    , rotationAccel_(rotationAccel)
    , movementAccel_(movementAccel)
{
}
