/*
 * Checks that a TUIO cursor keeps its original position when it moves, and that a TUIO object
 * returns its constructor's values and formats them as text.
 */
#include "remote/TuioObject.h"

#include <gtest/gtest.h>

namespace {
TEST(TuioCursor, MovingChangesOnlyThePosition)
{
    TuioCursor cursor(7, {0.25f, 0.5f}, 0.0f, 0.0f);
    EXPECT_EQ(cursor.position(), cursor.originalPosition());

    cursor.setPosition({0.75f, 0.125f});
    EXPECT_EQ(cursor.position(), (TuioPoint{0.75f, 0.125f}));
    EXPECT_EQ(cursor.originalPosition(), (TuioPoint{0.25f, 0.5f}));
}

TEST(TuioObject, KeepsItsMarkerAndDescribesItself)
{
    const TuioObject object(3, 12, {0.5f, 0.25f}, 1.5f, {1.0f, 2.0f, 3.0f}, 0.1f, 0.2f);

    EXPECT_EQ(object.uniqueID(), 3u);
    EXPECT_EQ(object.fiducialID(), 12u);
    EXPECT_EQ(object.originalPosition(), (TuioPoint{0.5f, 0.25f}));
    EXPECT_EQ(object.speed(), (TuioSpeed{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(object.rotationAccel(), 0.1f);
    EXPECT_EQ(object.movementAccel(), 0.2f);
    // Floats print with six decimals, so 1.5 gives 1.500000. Lines end in a carriage return alone,
    // and the text closes with two.
    EXPECT_EQ(object.info(), "sid: 3 fid: 12 's Info:\rPosition: 0.500000 , 0.250000 \rAngle: 1.500000 \r\r");
}
} // namespace
