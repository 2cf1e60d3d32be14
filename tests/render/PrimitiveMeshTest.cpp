// Every primitive fits its unit box with sound normals and indices, so an
// instance's size is exactly its scale.
#include <gtest/gtest.h>

#include <cmath>

#include "render/PrimitiveMesh.h"

namespace {

TEST(PrimitiveMesh, EveryKindFillsTheUnitBoxWithUnitNormalsAndValidIndices) {
    for (int k = 0; k < render::kPrimitiveKindCount; ++k) {
        const auto kind = static_cast<render::PrimitiveKind>(k);
        const render::MeshData m = render::BuildPrimitive(kind);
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
            if (kind == render::PrimitiveKind::Plane && a == 1) {
                EXPECT_FLOAT_EQ(hi[a] - lo[a], 0.0f);
                continue;
            }
            EXPECT_NEAR(lo[a], -0.5f, 1e-4f) << k << " axis " << a;
            EXPECT_NEAR(hi[a], 0.5f, 1e-4f) << k << " axis " << a;
        }
    }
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
