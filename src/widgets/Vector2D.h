#pragma once

#include <QSizeF>

// A vector in view coordinates (x to the right, y downwards), single precision. Angles are
// measured from the +y axis towards the +x axis: (0, 1) is 0, (1, 0) is π/2.
class Vector2D {
public:
    float vx = 0.0f;
    float vy = 0.0f;

    Vector2D() = default;
    Vector2D(float x, float y)
        : vx(x)
        , vy(y)
    {
    }
    static Vector2D withNSSize(const QSizeF& size) { return {float(size.width()), float(size.height())}; }
    // (L·sin a, L·cos a): the inverse of angle().
    static Vector2D withAngle(float angle, float length);

    QSizeF nsSize() const { return {vx, vy}; }
    Vector2D turnRight() const { return {vy, -vx}; }
    Vector2D turnLeft() const { return {-vy, vx}; }
    float angle() const;
    // The angle from this vector to w, in [0, 2π).
    float angleBetweenVector(const Vector2D& w) const;
    // A zero vector gives non-numbers.
    Vector2D unityVector() const;
    float length() const;
    Vector2D divideThrough(float s) const { return {vx / s, vy / s}; }
    float multiplyWithVector(const Vector2D& w) const { return vx * w.vx + vy * w.vy; }
    Vector2D multiplyWith(float s) const { return {s * vx, s * vy}; }
    Vector2D reverse() const { return {-vx, -vy}; }
    Vector2D subtract(const Vector2D& w) const { return {vx - w.vx, vy - w.vy}; }
    Vector2D add(const Vector2D& w) const { return {vx + w.vx, vy + w.vy}; }
};
