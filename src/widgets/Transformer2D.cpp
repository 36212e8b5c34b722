/*
 * Stores p2 and q2 as coordinates relative to p1q1, then rebuilds them on another line; both steps
 * use turnLeft(), which keeps the side consistent.
 */
#include "widgets/Transformer2D.h"

namespace {
constexpr float kSameSpot = 0.01f;

// The point's position along (t) and beside (o) the segment p1 + u, in segment lengths.
void frameOf(const Point2D& p1, const Vector2D& u, float length, const Point2D& point, float& t, float& o)
{
    const Point2D foot = Gerade2D(p1, u).cutWithGerade(Gerade2D(point, u.turnLeft()));
    t = p1.to(foot).length() / length;
    // A length has no sign, so +t is tried first. With p1 (0, 0), u (10, 0) and point (-5, 5), 0.5
    // leads to (5, 0), not the foot (-5, 0), so t becomes -0.5.
    if (!p1.add(u.multiplyWith(t)).equals(foot, kSameSpot))
        t = -t;
    o = foot.to(point).length() / length;
    if (!foot.add(u.multiplyWith(o).turnLeft()).equals(point, kSameSpot))
        o = -o;
}
} // namespace

Transformer2D::Transformer2D(const Point2D& p1, const Point2D& q1, const Point2D& p2, const Point2D& q2)
{
    const Vector2D u = p1.to(q1);
    const float length = u.length();
    frameOf(p1, u, length, p2, t1, o1);
    frameOf(p1, u, length, q2, t2, o2);
}

Line2D Transformer2D::transformLine(const Line2D& l) const
{
    const Vector2D w = l.p.to(l.q);
    return {l.p.add(w.multiplyWith(t1)).add(w.turnLeft().multiplyWith(o1)),
        l.p.add(w.multiplyWith(t2)).add(w.turnLeft().multiplyWith(o2))};
}
