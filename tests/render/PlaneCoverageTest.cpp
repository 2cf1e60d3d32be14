// The colour clear is left out only when the opaque planes cover every
// pixel: a wrong "covered" leaves last frame's pixels on screen, so the
// cases near the edge (a pixel short, a gap at the horizon, planes clipped
// by the near or far plane, translucent ones) must answer "not covered".
#include <gtest/gtest.h>

#include <vector>

#include "render/PlaneCoverage.h"

namespace {
using engine::Quaternion;
using engine::Vector3;
using render::Mat4;
using render::MeshInstance;
using render::PrimitiveKind;

// Looking along +z from the origin, 90 degrees each way, 100 x 100 pixels:
// at depth d the view is 2d across, a pixel 0.02 d.
const Mat4 kViewProjection = Mat4::Perspective(1.0f, 1.0f, 0.3f, 100.0f);
constexpr int kPixels = 100;

MeshInstance Facing(float depth, float size, float alpha = 1.0f) {
    return {PrimitiveKind::Plane, Mat4::Trs({0, 0, depth}, Quaternion::Euler(90, 0, 0), {size, 1, size}), {0.2f, 0.6f, 0.2f, alpha}};
}
// A ground below the eye, reaching behind it (clipped by the near plane) to `farEdge`.
MeshInstance Ground(float farEdge) {
    return {PrimitiveKind::Plane, Mat4::Trs({0, -2, farEdge - 60}, {}, {1000, 1, 120}), {0.3f, 0.6f, 0.2f, 1}};
}
// A backdrop at depth 50 from `bottom` up past the top of the view.
MeshInstance Sky(float bottom) {
    const float top = 60.0f;
    return {PrimitiveKind::Plane, Mat4::Trs({0, 0.5f * (bottom + top), 50}, Quaternion::Euler(90, 0, 0), {120, 1, top - bottom}),
            {0.4f, 0.5f, 0.7f, 1}};
}

struct CoverCase {
    const char* name;
    std::vector<MeshInstance> meshes;
    bool covered;
};

class PlaneCoverageCases : public ::testing::TestWithParam<CoverCase> {};

TEST_P(PlaneCoverageCases, AnswersCoveredOnlyWhenNoPixelIsLeft) {
    render::PlaneCoverage coverage;
    coverage.Collect(GetParam().meshes, kViewProjection, kPixels, kPixels);
    EXPECT_EQ(coverage.CoversFramebuffer(), GetParam().covered);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PlaneCoverageCases,
    ::testing::Values(CoverCase{"nothing", {}, false},
                      CoverCase{"aWallPastTheEdges", {Facing(10, 22)}, true},
                      // 20 units fill the view at depth 10; 20.4 leave less than the pixel of margin each side.
                      CoverCase{"aWallWithinAPixelOfTheEdges", {Facing(10, 20.4f)}, false},
                      CoverCase{"aTranslucentWall", {Facing(10, 22, 0.5f)}, false},
                      CoverCase{"aWallBehindTheEye", {Facing(-10, 1000)}, false},
                      CoverCase{"aWallBeyondTheFarPlane", {Facing(150, 1000)}, false},
                      CoverCase{"notAPlane", {{PrimitiveKind::Box, Mat4::Trs({0, 0, 10}, {}, {100, 100, 1}), {1, 1, 1, 1}}}, false},
                      CoverCase{"theGroundAlone", {Ground(60)}, false},
                      CoverCase{"theSkyAlone", {Sky(-5)}, false},
                      CoverCase{"theGroundAndTheSky", {Ground(60), Sky(-5)}, true},
                      CoverCase{"theSkyAndTheGroundInEitherOrder", {Sky(-5), Ground(60)}, true},
                      // The ground's far edge at 1/30 below the middle, the sky's foot at 1/50 above it.
                      CoverCase{"aGapAtTheHorizon", {Ground(60), Sky(1)}, false},
                      CoverCase{"smallPlanesInFrontDoNotMatter", {Facing(5, 1), Ground(60), Facing(8, 2), Sky(-5)}, true},
                      CoverCase{"twoHalvesMeetingLeaveNoGap",
                                {{PrimitiveKind::Plane, Mat4::Trs({-5, 0, 10}, Quaternion::Euler(90, 0, 0), {12, 1, 22}), {1, 1, 1, 1}},
                                 {PrimitiveKind::Plane, Mat4::Trs({6, 0, 10}, Quaternion::Euler(90, 0, 0), {12, 1, 22}), {1, 1, 1, 1}}},
                                true},
                      CoverCase{"twoHalvesApart",
                                {{PrimitiveKind::Plane, Mat4::Trs({-6, 0, 10}, Quaternion::Euler(90, 0, 0), {11, 1, 22}), {1, 1, 1, 1}},
                                 {PrimitiveKind::Plane, Mat4::Trs({6, 0, 10}, Quaternion::Euler(90, 0, 0), {11, 1, 22}), {1, 1, 1, 1}}},
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaneCoverage, ForgetsTheLastFramesPlanes) {
    render::PlaneCoverage coverage;
    coverage.Collect({Facing(10, 22)}, kViewProjection, kPixels, kPixels);
    ASSERT_TRUE(coverage.CoversFramebuffer());
    coverage.Collect({Ground(60)}, kViewProjection, kPixels, kPixels);
    EXPECT_FALSE(coverage.CoversFramebuffer());
    coverage.Collect({}, kViewProjection, kPixels, kPixels);
    EXPECT_FALSE(coverage.CoversFramebuffer());
}

TEST(PlaneCoverage, ManyPlanesCrossingEveryPieceAnswerNotSure) {
    // A fan of thin planes in front of a wall that covers everything: each
    // splits the pieces, the budget runs out before the wall is reached, and
    // the answer is the safe one (clear), found in bounded work.
    std::vector<MeshInstance> meshes;
    for (int i = 0; i < 200; ++i)
        meshes.push_back({PrimitiveKind::Plane, Mat4::Trs({0, 0, 10}, Quaternion::Euler(90, static_cast<float>(i) * 0.9f, 0), {30, 1, 0.5f}),
                          {1, 1, 1, 1}});
    meshes.push_back(Facing(12, 30));
    render::PlaneCoverage coverage;
    coverage.Collect({Facing(12, 30)}, kViewProjection, kPixels, kPixels);
    ASSERT_TRUE(coverage.CoversFramebuffer());
    coverage.Collect(meshes, kViewProjection, kPixels, kPixels);
    EXPECT_FALSE(coverage.CoversFramebuffer());
}

}  // namespace
