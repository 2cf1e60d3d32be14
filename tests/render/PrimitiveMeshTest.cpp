// Every primitive fits its unit box with sound normals and indices, so an
// instance's size is exactly its scale.
#include <gtest/gtest.h>

#include <cmath>

#include "render/PrimitiveMesh.h"

namespace {

// Every kind at every detail.
template <class Check>
void ForEachMesh(Check check) {
    for (int k = 0; k < render::kPrimitiveKindCount; ++k) {
        for (const auto detail : {render::MeshDetail::Full, render::MeshDetail::Low}) {
            SCOPED_TRACE(::testing::Message() << "kind " << k << (detail == render::MeshDetail::Low ? " low" : " full"));
            check(static_cast<render::PrimitiveKind>(k), render::BuildPrimitive(static_cast<render::PrimitiveKind>(k), detail));
        }
    }
}

bool Flat(render::PrimitiveKind kind) { return kind == render::PrimitiveKind::Plane || kind == render::PrimitiveKind::Disc; }

TEST(PrimitiveMesh, EveryKindFillsTheUnitBoxWithUnitNormalsAndValidIndices) {
    ForEachMesh([](render::PrimitiveKind kind, const render::MeshData& m) {
        const int k = static_cast<int>(kind);
        ASSERT_FALSE(m.vertices.empty()) << k;
        ASSERT_EQ(m.indices.size() % 3, 0u) << k;
        float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
        for (const auto& v : m.vertices) {
            const float p[3] = {v.px, v.py, v.pz};
            for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], p[a]), hi[a] = std::max(hi[a], p[a]);
            EXPECT_NEAR(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz), 1.0f, 1e-3f) << k;
        }
        for (auto i : m.indices) ASSERT_LT(i, m.vertices.size()) << k;
        for (int a = 0; a < 3; ++a) {
            if (Flat(kind) && a == 1) {
                EXPECT_FLOAT_EQ(hi[a] - lo[a], 0.0f);
                continue;
            }
            EXPECT_NEAR(lo[a], -0.5f, 1e-4f) << k << " axis " << a;
            EXPECT_NEAR(hi[a], 0.5f, 1e-4f) << k << " axis " << a;
        }
    });
}

TEST(PrimitiveMesh, TheCapsuleHasAStraightMiddle) {
    // Its widest ring appears twice (the cylinder's two ends), a quarter of the length apart.
    const render::MeshData m = render::BuildPrimitive(render::PrimitiveKind::Capsule);
    int front = 0, back = 0;
    for (const auto& v : m.vertices) {
        if (std::fabs(v.nz) > 1e-4f) continue;
        if (std::fabs(v.pz - 0.25f) < 1e-4f) ++front;
        if (std::fabs(v.pz + 0.25f) < 1e-4f) ++back;
    }
    EXPECT_GT(front, 0);
    EXPECT_EQ(front, back);
}

}  // namespace

namespace {

// The renderer culls the back faces of opaque closed primitives: each of
// their triangles must wind counter-clockwise seen from outside (its
// geometric normal points away from the centre, which is inside every one
// of these convex shapes), and a flat one's must face up, where its normals point.
TEST(PrimitiveMesh, EveryTriangleWindsCounterClockwiseSeenFromOutside) {
    ForEachMesh([](render::PrimitiveKind kind, const render::MeshData& m) {
        const bool flat = Flat(kind);
        int outward = 0, inward = 0;
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const auto& a = m.vertices[m.indices[t]];
            const auto& b = m.vertices[m.indices[t + 1]];
            const auto& c = m.vertices[m.indices[t + 2]];
            const float u[3] = {b.px - a.px, b.py - a.py, b.pz - a.pz};
            const float v[3] = {c.px - a.px, c.py - a.py, c.pz - a.pz};
            const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            const float area = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            if (area < 1e-7f) {
                ++inward;  // covers nothing: a sliver
                continue;
            }
            // Outward: from the centre for a closed shape, up for a flat one.
            const float out[3] = {flat ? 0.0f : a.px + b.px + c.px, flat ? 1.0f : a.py + b.py + c.py, flat ? 0.0f : a.pz + b.pz + c.pz};
            (n[0] * out[0] + n[1] * out[1] + n[2] * out[2] > 0.0f ? outward : inward) += 1;
        }
        EXPECT_GT(outward, 0);
        // Every triangle covers something: none is a sliver at a pole.
        EXPECT_EQ(inward, 0);
    });
}

TEST(PrimitiveMesh, LowDetailIsCheaperOnlyForRoundKinds) {
    for (int k = 0; k < render::kPrimitiveKindCount; ++k) {
        const auto kind = static_cast<render::PrimitiveKind>(k);
        const render::MeshData full = render::BuildPrimitive(kind), low = render::BuildPrimitive(kind, render::MeshDetail::Low);
        if (render::HasLowDetail(kind)) {
            EXPECT_LT(low.indices.size(), full.indices.size()) << k;
            EXPECT_LT(low.vertices.size(), full.vertices.size()) << k;
        } else {
            EXPECT_EQ(low.indices.size(), full.indices.size()) << k;
        }
    }
}

}  // namespace
