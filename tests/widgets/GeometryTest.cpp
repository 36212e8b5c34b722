/*
 * Checks plane geometry on vectors, points and lines, and the transform given by a pair of
 * segments. Angles start at +y and grow towards +x, which the expected values rely on.
 */
#include "widgets/Line2D.h"
#include "widgets/Transformer2D.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
TEST(Geometry, VectorOperations)
{
    const Vector2D v(3, 4);
    EXPECT_FLOAT_EQ(v.length(), 5);
    EXPECT_FLOAT_EQ(v.unityVector().vx, 0.6f);
    EXPECT_FLOAT_EQ(v.unityVector().vy, 0.8f);
    // A right turn takes (x, y) to (y, -x) and a left turn takes it to (-y, x).
    EXPECT_EQ(v.turnRight().vx, 4);
    EXPECT_EQ(v.turnRight().vy, -3);
    EXPECT_EQ(v.turnLeft().vx, -4);
    EXPECT_EQ(v.turnLeft().vy, 3);
    EXPECT_NEAR(v.angle(), 0.6435, 1e-4);
    // Measured in the direction of growing angles: from +y round to -x is three quarters of a
    // turn, 3π/2, and not -π/2.
    EXPECT_NEAR(Vector2D(0, 1).angleBetweenVector(Vector2D(-1, 0)), 4.712388, 1e-5);
}

TEST(Geometry, AnglesRoundTripFromThePlusYAxis)
{
    const struct {
        Vector2D v;
        double angle;
    } cases[] = {{{0, 1}, 0}, {{1, 0}, M_PI / 2}, {{0, -1}, M_PI}, {{-1, 0}, -M_PI / 2}};
    for (const auto& c : cases) {
        EXPECT_NEAR(c.v.angle(), c.angle, 1e-6);
        // Built with length 2 from unit vectors, so each component has to come back doubled.
        const Vector2D back = Vector2D::withAngle(float(c.angle), 2);
        EXPECT_NEAR(back.vx, 2 * c.v.vx, 1e-6);
        EXPECT_NEAR(back.vy, 2 * c.v.vy, 1e-6);
    }
}

TEST(Geometry, PointsLinesAndTransfer)
{
    // The points are exactly 5 apart, which still counts as equal at a tolerance of 5.
    EXPECT_TRUE(Point2D(0, 0).equals(Point2D(3, 4), 5));
    EXPECT_FALSE(Point2D(0, 0).equals(Point2D(3, 4), 4.99f));
    const Point2D cut = Gerade2D(Point2D(0, 0), Vector2D(1, 0)).cutWithGerade(Gerade2D(Point2D(5, 5), Vector2D(0, 1)));
    EXPECT_FLOAT_EQ(cut.x, 5);
    EXPECT_FLOAT_EQ(cut.y, 0);
    EXPECT_FLOAT_EQ(Line2D(0, 0, 4, 2).middle().x, 2);

    const Transformer2D identity(Point2D(0, 0), Point2D(10, 0), Point2D(0, 0), Point2D(10, 0));
    const Line2D mapped = identity.transformLine(Line2D(1, 2, 7, -3));
    EXPECT_NEAR(mapped.p.x, 1, 1e-5);
    EXPECT_NEAR(mapped.p.y, 2, 1e-5);
    EXPECT_NEAR(mapped.q.x, 7, 1e-5);
    EXPECT_NEAR(mapped.q.y, -3, 1e-5);

    // p2q2 is p1q1 turned a quarter and halved: a segment along +x maps onto one along +y.
    const Transformer2D turn(Point2D(0, 0), Point2D(10, 0), Point2D(0, 0), Point2D(0, 5));
    const Line2D turned = turn.transformLine(Line2D(2, 2, 6, 2));
    // The expected end (2, 4) is the start (2, 2) plus the length 4 halved to 2, now along +y.
    EXPECT_NEAR(turned.q.x, 2, 1e-5);
    EXPECT_NEAR(turned.q.y, 4, 1e-5);
}
} // namespace
