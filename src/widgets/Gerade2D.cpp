/*
 * Solves both line equations for s, the multiple of v from p.
 */
#include "widgets/Gerade2D.h"

Point2D Gerade2D::cutWithGerade(const Gerade2D& g) const
{
    const float s = (g.v.vx * p.y - g.v.vx * g.p.y - g.v.vy * p.x + g.v.vy * g.p.x) / (g.v.vy * v.vx - g.v.vx * v.vy);
    return p.add(v.multiplyWith(s));
}
