/*
 * Angles are computed in double and returned as float; sine goes with x, which is why atan2 takes
 * vx first.
 */
#include "widgets/Vector2D.h"

#include <cmath>

namespace {
constexpr double kFullTurn = 6.283185;
}

Vector2D Vector2D::withAngle(float angle, float length)
{
    return {float(length * std::sin(double(angle))), float(length * std::cos(double(angle)))};
}

float Vector2D::angle() const
{
    return float(std::atan2(double(vx), double(vy)));
}

float Vector2D::angleBetweenVector(const Vector2D& w) const
{
    double between = double(w.angle()) - double(angle());
    // From π/2 to 0 the difference is -π/2, which a full turn brings to 3π/2.
    if (between < 0)
        between += kFullTurn;
    return float(between);
}

Vector2D Vector2D::unityVector() const
{
    return divideThrough(length());
}

float Vector2D::length() const
{
    return std::sqrt(vx * vx + vy * vy);
}
