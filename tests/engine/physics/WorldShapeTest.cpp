// Geometry kernel: overlap tables per shape pair and ray entry points.
#include "engine/physics/WorldShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

WorldShape Sphere(Vector3 c, float r) { return WorldShape::MakeSphere(c, r); }
WorldShape Box(Vector3 c, Vector3 size, Vector3 euler = {}) {
    return WorldShape::MakeBox(c, Quaternion::Euler(euler), size * 0.5f);
}
// The height counts the rounded ends, so the core segment is shorter by one radius at each end.
// Height 2 with radius 0.5 gives half = 0.5: core ends at y = -0.5 and 0.5, tips at -1 and 1. Keep
// the height at or above twice the radius, or half turns negative and the two ends swap places.
WorldShape CapsuleY(Vector3 c, float height, float r) {
    const float half = height * 0.5f - r;
    return WorldShape::MakeCapsule(c - Vector3{0, half, 0}, c + Vector3{0, half, 0}, r);
}
// The same construction laid along x: height 4 with radius 0.5 puts the core ends at x = -1.5 and
// 1.5 and the tips at -2 and 2.
WorldShape CapsuleX(Vector3 c, float height, float r) {
    const float half = height * 0.5f - r;
    return WorldShape::MakeCapsule(c - Vector3{half, 0, 0}, c + Vector3{half, 0, 0}, r);
}

// One pair of shapes with a single expected answer, which has to hold whichever shape is passed
// first. The name appears only in failure messages.
struct OverlapCase {
    std::string name;
    WorldShape a;
    WorldShape b;
    bool overlap;
};

TEST(PhysicsShapeOverlap, Table) {
    // For capsules the distance that counts runs from the core segment to the other shape. The tip
    // corner case measures from the core end (0, 0.5) to (0.45, 0.95), which is 0.636 against
    // radii adding up to 0.55. Over the box's face the core lies 0.9 - 0.5 = 0.4 away, so radius
    // 0.41 touches and 0.39 does not.
    const std::vector<OverlapCase> cases = {
        {"sphere-sphere apart", Sphere({0, 0, 0}, 0.5f), Sphere({1.01f, 0, 0}, 0.5f), false},
        {"sphere-sphere touching", Sphere({0, 0, 0}, 0.5f), Sphere({1, 0, 0}, 0.5f), true},
        {"sphere-sphere nested", Sphere({0, 0, 0}, 2), Sphere({0.1f, 0, 0}, 0.1f), true},
        {"sphere-box face touching", Sphere({1, 0, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), true},
        {"sphere-box near corner apart", Sphere({0.9f, 0.9f, 0.9f}, 0.6f), Box({0, 0, 0}, {1, 1, 1}), false},
        {"sphere-box near corner touching", Sphere({0.8f, 0.8f, 0.8f}, 0.6f), Box({0, 0, 0}, {1, 1, 1}), true},
        {"sphere inside box", Sphere({0.1f, 0, 0}, 0.1f), Box({0, 0, 0}, {4, 4, 4}), true},
        // A box turned 45 degrees about y reaches sqrt(0.5) along x.
        {"sphere-rotated box reached", Sphere({1.1f, 0, 0}, 0.4f), Box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}), true},
        {"sphere-rotated box missed", Sphere({1.2f, 0, 0}, 0.4f), Box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}), false},
        {"box-box face touching", Box({0, 0, 0}, {1, 1, 1}), Box({1, 0, 0}, {1, 1, 1}), true},
        {"box-box apart", Box({0, 0, 0}, {1, 1, 1}), Box({1.01f, 0, 0}, {1, 1, 1}), false},
        {"box-box long thin crossing", Box({0, 0, 0}, {10, 0.1f, 0.1f}), Box({3, 0, 0}, {0.1f, 0.1f, 10}), true},
        // Two cubes on edge, their ridges crossed: only the cross product of
        // the two ridge edges (world y) separates them; no face axis does.
        {"box-box crossed ridges apart", Box({0, 0, 0}, {1, 1, 1}, {0, 0, 45}),
         Box({0, std::sqrt(2.0f) + 0.05f, 0}, {1, 1, 1}, {45, 0, 0}), false},
        {"box-box crossed ridges touching", Box({0, 0, 0}, {1, 1, 1}, {0, 0, 45}),
         Box({0, std::sqrt(2.0f) - 0.05f, 0}, {1, 1, 1}, {45, 0, 0}), true},
        {"box-box rotated corner in", Box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}), Box({1.15f, 0, 0}, {1, 1, 1}), true},
        // Centre of one inside the other, both turned: the early answer, either way round.
        {"box-box small turned box inside", Box({0, 0, 0}, {4, 4, 4}, {10, 30, 0}), Box({1.5f, -1, 0.5f}, {0.2f, 3, 0.2f}, {0, 0, 60}),
         true},
        {"box-box big box around centre", Box({1.5f, -1, 0.5f}, {0.2f, 3, 0.2f}, {0, 0, 60}), Box({0, 0, 0}, {4, 4, 4}, {10, 30, 0}),
         true},
        {"box-box rotated corner out", Box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}), Box({1.25f, 0, 0}, {1, 1, 1}), false},
        {"capsule-sphere beside core", CapsuleY({0, 0, 0}, 2, 0.5f), Sphere({0.9f, 0.4f, 0}, 0.4f), true},
        {"capsule-sphere above tip", CapsuleY({0, 0, 0}, 2, 0.5f), Sphere({0, 1.45f, 0}, 0.4f), false},
        {"capsule-sphere near tip", CapsuleY({0, 0, 0}, 2, 0.5f), Sphere({0.3f, 1.0f, 0}, 0.2f), true},
        // Inside the capsule's bounding cylinder but outside its rounded tip.
        {"capsule-sphere beside tip corner", CapsuleY({0, 0, 0}, 2, 0.5f), Sphere({0.45f, 0.95f, 0}, 0.05f), false},
        {"capsule-capsule parallel touching", CapsuleY({0, 0, 0}, 2, 0.5f), CapsuleY({1, 0.3f, 0}, 2, 0.5f), true},
        {"capsule-capsule crossed apart", CapsuleY({0, 0, 0}, 2, 0.5f), CapsuleX({0, 0, 1.05f}, 4, 0.5f), false},
        {"capsule-capsule crossed touching", CapsuleY({0, 0, 0}, 2, 0.5f), CapsuleX({0, 0, 0.99f}, 4, 0.5f), true},
        {"capsule-box side touching", CapsuleY({0, 0, 0}, 2, 0.5f), Box({1, 0, 0}, {1, 1, 1}), true},
        {"capsule-box under tip apart", CapsuleY({0, 1.6f, 0}, 2, 0.5f), Box({0, 0, 0}, {1, 1, 1}), false},
        {"capsule-box tip touching face", CapsuleY({0, 1.49f, 0}, 2, 0.5f), Box({0, 0, 0}, {1, 1, 1}), true},
        // A long core over the box: only a point mid-segment comes close.
        {"capsule-box over face mid-segment", CapsuleX({0, 0.9f, 0}, 6, 0.41f), Box({0, 0, 0}, {1, 1, 1}), true},
        {"capsule-box over face mid-segment apart", CapsuleX({0, 0.9f, 0}, 6, 0.39f), Box({0, 0, 0}, {1, 1, 1}),
         false},
        {"capsule-box rotated box apart", CapsuleY({1.4f, 0, 0}, 2, 0.3f), Box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}), false},
        {"capsule-box rotated box touching", CapsuleY({1.0f, 0, 0}, 2, 0.3f), Box({0, 0, 0}, {1, 1, 1}, {0, 45, 0}),
         true},
        // Beside the box's edge, diagonally: the segment's bounds overlap the box's slab on one axis only.
        {"capsule-box diagonal past edge apart", CapsuleY({0.85f, 0, 0.85f}, 2, 0.3f), Box({0, 0, 0}, {1, 1, 1}), false},
        {"capsule-box diagonal past edge touching", CapsuleY({0.7f, 0, 0.7f}, 2, 0.3f), Box({0, 0, 0}, {1, 1, 1}), true},
        {"capsule through box", CapsuleX({0, 0, 0}, 10, 0.1f), Box({0, 0, 0}, {1, 1, 1}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WorldShape::Overlap(c.a, c.b), c.overlap) << c.name;
        // Swapping the arguments must not change the answer, so a shape pair handled in one order
        // only would fail here.
        EXPECT_EQ(WorldShape::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
        // Bounds are checked for overlapping pairs only, because separate shapes may still have
        // overlapping bounds. The sphere at 0.9 with radius 0.6 reaches down to 0.3 on each axis,
        // inside the box's 0.5, without touching the box.
        if (c.overlap) {
            EXPECT_TRUE(c.a.Bounds().Overlaps(c.b.Bounds())) << c.name << ": bounds must not cull a contact";
        }
    }
}

TEST(PhysicsShapeOverlap, CapsuleBoxEdgeGap) {
    // Edge of the unit box at (y, z) = (0.5, 0.5); core at (0.9, 0.9): gap sqrt(0.32) = 0.566.
    const WorldShape box = Box({0, 0, 0}, {1, 1, 1});
    // The core runs along x well past both ends of the box, so the nearest feature is the edge and
    // not a corner. On y and z taken singly the gap is only 0.4, less than either radius; only the
    // diagonal distance 0.566 separates 0.55 from 0.58.
    EXPECT_FALSE(WorldShape::Overlap(CapsuleX({0, 0.9f, 0.9f}, 6, 0.55f), box));
    EXPECT_TRUE(WorldShape::Overlap(CapsuleX({0, 0.9f, 0.9f}, 6, 0.58f), box));
}

TEST(PhysicsShapeBounds, RotatedBoxAndCapsule) {
    // Half extents are 1, so the turn about y stretches the reach along x to sqrt(2), giving max.x
    // = 2.414. The y extent is untouched by that turn and min.y stays 2 - 1 = 1.
    const Aabb rotated = Box({1, 2, 3}, {2, 2, 2}, {0, 45, 0}).Bounds();
    EXPECT_NEAR(rotated.max.x, 1 + std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(rotated.min.y, 1.0f, 1e-4f);
    // Along its axis the capsule reaches core end plus radius, 1.5 + 0.5 = 2; across it, the
    // radius alone.
    const Aabb capsule = CapsuleX({0, 0, 0}, 4, 0.5f).Bounds();
    EXPECT_NEAR(capsule.min.x, -2.0f, 1e-5f);
    EXPECT_NEAR(capsule.max.z, 0.5f, 1e-5f);
}

// One ray against one shape. When no hit is expected, the distance and normal are not looked at.
struct RayCase {
    std::string name;
    WorldShape shape;
    Vector3 origin;
    Vector3 direction;
    // The limit is inclusive: the box face at distance 2 is still hit with a reach of 2.
    float maxDistance;
    bool hits;
    float distance;
    // A zero vector means the direction of the normal is left open, as for a ray that strikes a
    // cube exactly on its edge, where either adjoining face could supply it.
    Vector3 normal;
};

// A ray that starts inside a shape must report a hit at distance 0 with a normal pointing back
// against the ray, whatever surface is nearest. The offset ray at x = 1.5 misses the turned cube
// because that cube reaches only sqrt(2) = 1.414 sideways.
TEST(PhysicsShapeRay, Table) {
    const Vector3 up{0, 1, 0};
    const Vector3 right{1, 0, 0};
    const std::vector<RayCase> cases = {
        {"sphere front", Sphere({0, 5, 0}, 1), {0, 0, 0}, up, 10, true, 4, {0, -1, 0}},
        {"sphere beyond reach", Sphere({0, 5, 0}, 1), {0, 0, 0}, up, 3.9f, false, 0, {}},
        {"sphere behind", Sphere({0, -5, 0}, 1), {0, 0, 0}, up, 10, false, 0, {}},
        {"sphere from inside", Sphere({0, 0, 0}, 1), {0, 0.5f, 0}, up, 10, true, 0, {0, -1, 0}},
        {"box face", Box({0, 3, 0}, {2, 2, 2}), {0, 0, 0}, up, 10, true, 2, {0, -1, 0}},
        {"box from inside", Box({0, 0, 0}, {2, 2, 2}), {0.5f, 0.5f, 0}, up, 10, true, 0, {0, -1, 0}},
        {"box beside", Box({1.6f, 3, 0}, {1, 1, 1}), {0, 0, 0}, up, 10, false, 0, {}},
        {"box exactly at reach", Box({0, 3, 0}, {2, 2, 2}), {0, 0, 0}, up, 2, true, 2, {0, -1, 0}},
        // A cube turned 45 degrees about z presents its lower edge at y = 3 - sqrt(2).
        {"rotated box edge", Box({0, 3, 0}, {2, 2, 2}, {0, 0, 45}), {0, 0, 0}, up, 10, true, 3 - std::sqrt(2.0f),
         {}},
        {"rotated box missed by offset ray", Box({0, 3, 0}, {2, 2, 2}, {0, 0, 45}), {1.5f, 0, 0}, up, 10, false, 0,
         {}},
        {"capsule side", CapsuleY({3, 0, 0}, 4, 0.5f), {0, 1, 0}, right, 10, true, 2.5f, {-1, 0, 0}},
        {"capsule tip", CapsuleY({0, 5, 0}, 4, 0.5f), {0, 0, 0}, up, 10, true, 3, {0, -1, 0}},
        {"capsule from inside", CapsuleY({0, 0, 0}, 4, 0.5f), {0, 1.5f, 0}, right, 10, true, 0, {-1, 0, 0}},
        {"capsule passed above", CapsuleY({3, 0, 0}, 4, 0.5f), {0, 2.1f, 0}, right, 10, false, 0, {}},
    };
    for (const auto& c : cases) {
        const auto hit = c.shape.Raycast(c.origin, c.direction, c.maxDistance);
        // A wrong hit or miss ends the whole test here, so later cases do not run until it is
        // settled.
        ASSERT_EQ(hit.has_value(), c.hits) << c.name;
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
        // Both directions used in the table have unit length, so the distance can be multiplied
        // straight onto the direction to find the expected point.
        const Vector3 expected = c.origin + c.direction * c.distance;
        EXPECT_NEAR(Vector3::Distance(hit->point, expected), 0.0f, 1e-4f) << c.name;
        if (c.normal != Vector3{}) {
            EXPECT_NEAR(Vector3::Distance(hit->normal, c.normal), 0.0f, 1e-4f) << c.name;
        }
        // Unit length is required of every reported normal, including those whose direction the
        // table leaves open.
        EXPECT_NEAR(hit->normal.Magnitude(), 1.0f, 1e-4f) << c.name;
    }
}

}  // namespace
}  // namespace engine
