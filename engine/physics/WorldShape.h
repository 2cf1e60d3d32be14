#pragma once
// A collider's shape placed in the world: the geometry kernel of the physics
// layer (overlap tests and ray casts), free of nodes and components so it can
// be tested on its own.
//
// Guarantees: Overlap is symmetric and counts touching shapes (within
// kContactSlop world units) as overlapping. Raycast returns the first point
// where the ray enters the shape; a ray that starts inside hits at distance 0.
//
// Algorithms: sphere/sphere by centre distance; sphere/box by the closest
// point on the oriented box; box/box by the 15 separating axes of two
// oriented boxes; capsules by their core segment (segment/point,
// segment/segment closest points, and segment/box by a ternary search of the
// convex point-to-box distance along the segment).
#include <optional>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Aabb.h"

namespace engine {

enum class ShapeKind { Sphere, Box, Capsule };

// Float noise of world transforms must not make touching shapes flicker.
inline constexpr float kContactSlop = 1e-4f;

struct ShapeRayHit {
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
};

struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center;  // sphere and box centre, capsule midpoint
    Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};  // box orientation, unit
    Vector3 halfExtents;                                                      // box, along axes
    float radius = 0.0f;                                                      // sphere, capsule
    Vector3 segmentA;  // capsule core segment
    Vector3 segmentB;

    static WorldShape MakeSphere(const Vector3& center, float radius);
    static WorldShape MakeBox(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
    static WorldShape MakeCapsule(const Vector3& a, const Vector3& b, float radius);

    Aabb Bounds() const;
    static bool Overlap(const WorldShape& a, const WorldShape& b, float slop = kContactSlop);
    // `direction` must be of unit length.
    std::optional<ShapeRayHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance) const;
};

}  // namespace engine
