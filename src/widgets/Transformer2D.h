#pragma once

#include "widgets/Line2D.h"

// Carries a segment's frame onto another: built from p1q1 and p2q2, transformLine(l) gives
// the segment that stands to l as p2q2 stands to p1q1 (rotation, scaling and translation).
class Transformer2D {
public:
    float t1 = 0.0f;
    float o1 = 0.0f;
    float t2 = 0.0f;
    float o2 = 0.0f;

    Transformer2D(const Point2D& p1, const Point2D& q1, const Point2D& p2, const Point2D& q2);
    Transformer2D(const Line2D& l1, const Line2D& l2)
        : Transformer2D(l1.p, l1.q, l2.p, l2.q)
    {
    }

    Line2D transformLine(const Line2D& l) const;
};
