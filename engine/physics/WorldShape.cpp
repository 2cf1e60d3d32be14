/*
 * Answers overlap and ray questions for spheres, oriented boxes and capsules given in world space.
 * The Make functions build the shapes and fold negative sizes to positive, which the tests lean
 * on. Overlap orders a pair by kind and passes it to one pairwise helper; those helpers compare
 * squared distances with a squared reach, apart from the box pair, which projects onto axes. Point
 * and ray tests against a box first move into its own frame, where it becomes three plain
 * intervals.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kParallelEpsilon = 1e-6f;

float Dot(const Vector3& a, const Vector3& b) { return Vector3::Dot(a, b); }

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    // A segment this short has no usable direction, and a zero length would divide by zero below,
    // so its start stands for all of it.
    if (len2 <= kParallelEpsilon * kParallelEpsilon) return a;
    const float t = Clamp01(Dot(p - a, ab) / len2);
    return a + ab * t;
}

// Squared distance between segments p1q1 and p2q2 (closest points after Ericson).
float SegmentSegmentDistanceSq(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = d1.SqrMagnitude();
    const float e = d2.SqrMagnitude();
    const float f = Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    const float eps = kParallelEpsilon * kParallelEpsilon;
    if (a <= eps && e <= eps) return r.SqrMagnitude();
    if (a <= eps) {
        t = Clamp01(f / e);
    } else {
        const float c = Dot(d1, r);
        if (e <= eps) {
            s = Clamp01(-c / a);
        } else {
            const float b = Dot(d1, d2);
            const float denom = a * e - b * b;
            // For parallel segments denom is close to zero and many pairs of points are equally
            // near, so s starts at 0 and t is found from it.
            s = denom > eps ? Clamp01((b * f - c * e) / denom) : 0.0f;
            // Best t on the second line for the chosen s. Once t is pulled back to an end, s no
            // longer fits and must be solved again for that end: -c / a at t = 0, (b - c) / a at t
            // = 1.
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    // For (0,0,0)-(4,0,0) against (1,1,0)-(1,3,0), s = 16 / 64 = 0.25 and t = -0.5, which is
    // clamped to 0; s stays 4 / 16 = 0.25 and the squared distance is 1.
    return ((p1 + d1 * s) - (p2 + d2 * t)).SqrMagnitude();
}

// Point expressed in the box's frame (centre origin, box axes).
Vector3 ToBoxLocal(const WorldShape& box, const Vector3& p) {
    const Vector3 d = p - box.center;
    return {Dot(d, box.axes[0]), Dot(d, box.axes[1]), Dot(d, box.axes[2])};
}

// Only the part beyond a face counts on each axis, so a point inside gives 0: local (3, 0, 0.5)
// with half extents of 1 gives 2, 0, 0 and a result of 4.
float PointBoxDistanceSqLocal(const Vector3& local, const Vector3& h) {
    const float dx = std::max(std::fabs(local.x) - h.x, 0.0f);
    const float dy = std::max(std::fabs(local.y) - h.y, 0.0f);
    const float dz = std::max(std::fabs(local.z) - h.z, 0.0f);
    return dx * dx + dy * dy + dz * dz;
}

bool SphereSphere(const WorldShape& a, const WorldShape& b, float slop) {
    const float r = a.radius + b.radius + slop;
    return (a.center - b.center).SqrMagnitude() <= r * r;
}

bool SphereBox(const WorldShape& s, const WorldShape& box, float slop) {
    const float r = s.radius + slop;
    return PointBoxDistanceSqLocal(ToBoxLocal(box, s.center), box.halfExtents) <= r * r;
}

bool BoxBox(const WorldShape& a, const WorldShape& b, float slop) {
    // Separating axis test: the boxes are apart as soon as one axis shows a gap between their
    // projections, and overlap when none of the 15 does. B is described in A's frame by the offset
    // t and the matrix rot.
    const Vector3 d = b.center - a.center;
    const float t[3] = {Dot(d, a.axes[0]), Dot(d, a.axes[1]), Dot(d, a.axes[2])};
    const float ha[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    // B's centre inside A: no axis below can separate them. Each test below
    // compares sums of products with |t| <= ha against sums of the same
    // products with |t| replaced by ha (rounding is monotonic, the bounds only
    // grow), so they all pass; this only skips computing them.
    if (slop >= 0.0f && std::fabs(t[0]) <= ha[0] && std::fabs(t[1]) <= ha[1] && std::fabs(t[2]) <= ha[2] &&
        std::isfinite(ha[0]) && std::isfinite(ha[1]) && std::isfinite(ha[2])) {
        const Vector3& hb = b.halfExtents;
        if (std::isfinite(hb.x) && std::isfinite(hb.y) && std::isfinite(hb.z) && hb.x >= 0.0f && hb.y >= 0.0f &&
            hb.z >= 0.0f && ha[0] >= 0.0f && ha[1] >= 0.0f && ha[2] >= 0.0f) {
            return true;
        }
    }
    float rot[3][3];
    float absRot[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            rot[i][j] = Dot(a.axes[i], b.axes[j]);
            // The epsilon keeps near-parallel edge pairs from producing a null cross axis.
            absRot[i][j] = std::fabs(rot[i][j]) + kParallelEpsilon;
        }
    }
    const float hb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};

    // Face axes of A. Two aligned cubes with half extents of 1 and centres 3 apart along x give 3
    // > 1 + 1 plus the small paddings, so they are separate.
    for (int i = 0; i < 3; ++i) {
        const float ra = ha[i];
        const float rb = hb[0] * absRot[i][0] + hb[1] * absRot[i][1] + hb[2] * absRot[i][2];
        if (std::fabs(t[i]) > ra + rb + slop) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ha[0] * absRot[0][j] + ha[1] * absRot[1][j] + ha[2] * absRot[2][j];
        const float rb = hb[j];
        const float proj = t[0] * rot[0][j] + t[1] * rot[1][j] + t[2] * rot[2][j];
        if (std::fabs(proj) > ra + rb + slop) return false;
    }
    // Cross products of an edge of A and an edge of B. Such an axis is perpendicular to both
    // edges, so extents i and j drop out and just the other two of each box contribute. Without
    // these nine tests, boxes that pass each other edge to edge would be reported as overlapping.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ha[i1] * absRot[i2][j] + ha[i2] * absRot[i1][j];
            const float rb = hb[j1] * absRot[i][j2] + hb[j2] * absRot[i][j1];
            const float proj = t[i2] * rot[i1][j] - t[i1] * rot[i2][j];
            if (std::fabs(proj) > ra + rb + slop) return false;
        }
    }
    return true;
}

bool CapsuleSphere(const WorldShape& c, const WorldShape& s, float slop) {
    const float r = c.radius + s.radius + slop;
    return (ClosestOnSegment(s.center, c.segmentA, c.segmentB) - s.center).SqrMagnitude() <= r * r;
}

bool CapsuleCapsule(const WorldShape& a, const WorldShape& b, float slop) {
    const float r = a.radius + b.radius + slop;
    return SegmentSegmentDistanceSq(a.segmentA, a.segmentB, b.segmentA, b.segmentB) <= r * r;
}

bool CapsuleBox(const WorldShape& c, const WorldShape& box, float slop) {
    // The distance from a point to a convex set is convex along a line, so a
    // ternary search over the segment parameter finds its minimum.
    const Vector3 a = ToBoxLocal(box, c.segmentA);
    const Vector3 b = ToBoxLocal(box, c.segmentB);
    const Vector3 h = box.halfExtents;
    const float r = c.radius + slop;
    const float r2 = r * r;
    auto at = [&](float t) { return PointBoxDistanceSqLocal(a + (b - a) * t, h); };
    float lo = 0.0f;
    float hi = 1.0f;
    // An end within reach settles it (the other end could only lower the best).
    const float atLo = at(lo);
    if (atLo <= r2) return true;
    float best = std::min(atLo, at(hi));
    if (best <= r2) return true;
    // Every point the search samples lies, up to rounding, within the
    // segment's bounds in the box frame, so no sample comes nearer the box
    // than those bounds do. When they stay clear of the radius by far more
    // than rounding can make up, the search would find nothing: skip it.
    {
        const float as[3] = {a.x, a.y, a.z};
        const float bs[3] = {b.x, b.y, b.z};
        const float hs[3] = {h.x, h.y, h.z};
        float bound = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float lo = std::min(as[k], bs[k]);
            const float hi = std::max(as[k], bs[k]);
            // Smallest distance from 0 within the span: [2, 5] gives 2, [-5, -2] gives 2 and [-1,
            // 4] gives 0.
            const float nearest = lo > 0.0f ? lo : (hi < 0.0f ? -hi : 0.0f);
            // Shrinking the gap by an error allowance that grows with the coordinates keeps this
            // shortcut from rejecting a pair that the search would accept.
            const float noise = 1e-5f * (std::fabs(as[k]) + std::fabs(bs[k]) + std::fabs(hs[k]));
            const float gap = nearest - hs[k] - noise;
            if (gap > 0.0f) bound += gap * gap;
        }
        if (bound * (1.0f - 1e-5f) > r2) return false;
    }
    // Each pass keeps two thirds of the interval, so about 40 passes bring its width from 1 down
    // to 1e-7; the cap of 48 ends the loop if rounding stops it from shrinking.
    for (int i = 0; i < 48 && hi - lo > 1e-7f; ++i) {
        const float m1 = lo + (hi - lo) / 3.0f;
        const float m2 = hi - (hi - lo) / 3.0f;
        const float f1 = at(m1);
        const float f2 = at(m2);
        best = std::min(best, std::min(f1, f2));
        if (best <= r2) return true;
        // Since the distance is convex, the minimum can't lie in the third beyond the larger
        // sample; on a tie it lies between the two, so either outer third may go.
        if (f1 < f2) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    return std::min(best, at(0.5f * (lo + hi))) <= r2;
}

// Entry distance of a ray into a sphere; 0 when it starts inside.
std::optional<float> RaySphere(const Vector3& o, const Vector3& d, const Vector3& c, float r) {
    const Vector3 m = o - c;
    // The entry is the smaller root of t*t + 2*b*t + cterm, with d of unit length. Starting 5 away
    // from the centre of a unit sphere and aiming at it gives cterm = 24, b = -5, disc = 1 and an
    // entry at 5 - 1 = 4.
    const float cterm = m.SqrMagnitude() - r * r;
    if (cterm <= 0.0f) return 0.0f;
    const float b = Dot(m, d);
    if (b > 0.0f) return std::nullopt;
    const float disc = b * b - cterm;
    if (disc < 0.0f) return std::nullopt;
    return std::max(-b - std::sqrt(disc), 0.0f);
}

}  // namespace

WorldShape WorldShape::MakeSphere(const Vector3& c, float r) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = c;
    s.radius = std::fabs(r);
    return s;
}

WorldShape WorldShape::MakeBox(const Vector3& c, const Quaternion& rotation, const Vector3& h) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = c;
    s.axes[0] = (rotation * Vector3::Right()).Normalized();
    s.axes[1] = (rotation * Vector3::Up()).Normalized();
    s.axes[2] = (rotation * Vector3::Forward()).Normalized();
    s.halfExtents = {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)};
    return s;
}

WorldShape WorldShape::MakeCapsule(const Vector3& a, const Vector3& b, float r) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = (a + b) * 0.5f;
    s.segmentA = a;
    s.segmentB = b;
    s.radius = std::fabs(r);
    return s;
}

Aabb WorldShape::Bounds() const {
    switch (kind) {
        case ShapeKind::Sphere: {
            const Vector3 e{radius, radius, radius};
            return {center - e, center + e};
        }
        case ShapeKind::Box: {
            // Each world axis sums the shares of the box axes: extents (2, 1, 1) turned 90 degrees
            // about z give e = (1, 2, 1).
            Vector3 e;
            e.x = std::fabs(axes[0].x) * halfExtents.x + std::fabs(axes[1].x) * halfExtents.y +
                  std::fabs(axes[2].x) * halfExtents.z;
            e.y = std::fabs(axes[0].y) * halfExtents.x + std::fabs(axes[1].y) * halfExtents.y +
                  std::fabs(axes[2].y) * halfExtents.z;
            e.z = std::fabs(axes[0].z) * halfExtents.x + std::fabs(axes[1].z) * halfExtents.y +
                  std::fabs(axes[2].z) * halfExtents.z;
            return {center - e, center + e};
        }
        case ShapeKind::Capsule: {
            const Vector3 e{radius, radius, radius};
            const Vector3 lo{std::min(segmentA.x, segmentB.x), std::min(segmentA.y, segmentB.y),
                             std::min(segmentA.z, segmentB.z)};
            const Vector3 hi{std::max(segmentA.x, segmentB.x), std::max(segmentA.y, segmentB.y),
                             std::max(segmentA.z, segmentB.z)};
            return {lo - e, hi + e};
        }
    }
    return {center, center};
}

// Swapping at most once leaves a.kind no greater than b.kind in the enum's order Sphere, Box,
// Capsule, so a capsule against a sphere arrives below as sphere against capsule. The mixed
// capsule helpers take the capsule first, hence their reversed arguments.
bool WorldShape::Overlap(const WorldShape& a, const WorldShape& b, float slop) {
    // Order the pair so each combination has one implementation.
    if (static_cast<int>(a.kind) > static_cast<int>(b.kind)) return Overlap(b, a, slop);
    switch (a.kind) {
        case ShapeKind::Sphere:
            switch (b.kind) {
                case ShapeKind::Sphere: return SphereSphere(a, b, slop);
                case ShapeKind::Box: return SphereBox(a, b, slop);
                case ShapeKind::Capsule: return CapsuleSphere(b, a, slop);
            }
            break;
        case ShapeKind::Box:
            switch (b.kind) {
                case ShapeKind::Box: return BoxBox(a, b, slop);
                case ShapeKind::Capsule: return CapsuleBox(b, a, slop);
                case ShapeKind::Sphere: break;
            }
            break;
        case ShapeKind::Capsule:
            return CapsuleCapsule(a, b, slop);
    }
    return false;
}

std::optional<ShapeRayHit> WorldShape::Raycast(const Vector3& o, const Vector3& d, float maxDistance) const {
    if (maxDistance < 0.0f) return std::nullopt;
    switch (kind) {
        case ShapeKind::Sphere: {
            const auto t = RaySphere(o, d, center, radius);
            if (!t || *t > maxDistance) return std::nullopt;
            const Vector3 p = o + d * *t;
            const Vector3 n = *t == 0.0f ? -d : (p - center).Normalized();
            return ShapeRayHit{*t, p, n};
        }
        case ShapeKind::Box: {
            // Slabs in the box frame.
            const Vector3 lo = ToBoxLocal(*this, o);
            const float ol[3] = {lo.x, lo.y, lo.z};
            const float dl[3] = {Dot(d, axes[0]), Dot(d, axes[1]), Dot(d, axes[2])};
            const float h[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
            // The interval [tmin, tmax] is the part of the ray inside the slabs seen so far.
            // Starting at 0 drops what lies behind the origin, and ending at maxDistance makes a
            // box that is too far fail the same emptiness check as a miss.
            float tmin = 0.0f;
            float tmax = maxDistance;
            int enterAxis = -1;
            float enterSign = 0.0f;
            for (int i = 0; i < 3; ++i) {
                // A ray parallel to this slab never crosses its faces, so it either lies between
                // them all along or misses; dividing by dl would also blow up.
                if (std::fabs(dl[i]) < 1e-9f) {
                    if (ol[i] < -h[i] || ol[i] > h[i]) return std::nullopt;
                    continue;
                }
                const float inv = 1.0f / dl[i];
                float t1 = (-h[i] - ol[i]) * inv;
                float t2 = (h[i] - ol[i]) * inv;
                float sign = -1.0f;  // entering through the -h face
                // From x = 3 towards -x with h = 1, t1 = 4 and t2 = 2 are swapped: the ray enters
                // through the +h face at 2, so the normal points along the positive axis.
                if (t1 > t2) {
                    std::swap(t1, t2);
                    sign = 1.0f;
                }
                if (t1 > tmin) {
                    tmin = t1;
                    enterAxis = i;
                    enterSign = sign;
                }
                tmax = std::min(tmax, t2);
                if (tmin > tmax) return std::nullopt;
            }
            // No face raised tmin above 0, so the origin is already in the box.
            const Vector3 n = enterAxis < 0 ? -d : axes[enterAxis] * enterSign;
            return ShapeRayHit{tmin, o + d * tmin, n};
        }
        case ShapeKind::Capsule: {
            const Vector3 closest = ClosestOnSegment(o, segmentA, segmentB);
            if ((o - closest).SqrMagnitude() <= radius * radius) return ShapeRayHit{0.0f, o, -d};
            // First entry into the union of the two end spheres and the side of the cylinder.
            float best = maxDistance;
            bool found = false;
            for (const Vector3& end : {segmentA, segmentB}) {
                if (auto t = RaySphere(o, d, end, radius); t && *t <= best) {
                    best = *t;
                    found = true;
                }
            }
            const Vector3 axisVec = segmentB - segmentA;
            const float len = axisVec.Magnitude();
            if (len > kParallelEpsilon) {
                const Vector3 axis = axisVec / len;
                const Vector3 m = o - segmentA;
                // Without their parts along the axis, the origin and direction reduce the cylinder
                // to a circle of the same radius, and the entry is the smaller root of a quadratic
                // in t.
                const Vector3 mPerp = m - axis * Dot(m, axis);
                const Vector3 dPerp = d - axis * Dot(d, axis);
                const float qa = dPerp.SqrMagnitude();
                // A ray along the axis can only enter through an end sphere.
                if (qa > 1e-12f) {
                    const float qb = Dot(mPerp, dPerp);
                    const float qc = mPerp.SqrMagnitude() - radius * radius;
                    const float disc = qb * qb - qa * qc;
                    if (disc >= 0.0f) {
                        const float t = (-qb - std::sqrt(disc)) / qa;
                        const float s = Dot(m + d * t, axis);
                        // Hits on the endless cylinder count only between the segment's ends. For
                        // a core from (0,0,0) to (0,4,0), radius 1 and a ray from (5,2,0) along
                        // -x, qb = -5 and qc = 24 give t = 4 and s = 2, which counts.
                        if (t >= 0.0f && t <= best && s >= 0.0f && s <= len) {
                            best = t;
                            found = true;
                        }
                    }
                }
            }
            if (!found) return std::nullopt;
            const Vector3 p = o + d * best;
            return ShapeRayHit{best, p, (p - ClosestOnSegment(p, segmentA, segmentB)).Normalized()};
        }
    }
    return std::nullopt;
}

}  // namespace engine
