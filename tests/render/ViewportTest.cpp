// The window's mapping of the game's logical screen: what the renderer draws
// at a framebuffer pixel must be what a click there reaches in the game.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Camera.h"
#include "render/Viewport.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace {
using engine::Vector2;
using engine::Vector3;

struct WindowCase {
    const char* name;
    int width, height;
    float scale, offsetX, offsetY;
};

class ViewportFit : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ViewportFit, ScalesUniformlyAndCentresTheLogicalScreen) {
    const WindowCase c = GetParam();
    const auto v = render::Viewport::Fit(c.width, c.height, 1080, 1920);
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    EXPECT_FLOAT_EQ(v.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(v.offsetY, c.offsetY);
    // Round trip of a point, and the logical corners land inside the framebuffer.
    const Vector2 p = v.FramebufferToLogical(v.LogicalToFramebuffer({123.0f, 1700.0f}));
    EXPECT_NEAR(p.x, 123.0f, 1e-3f);
    EXPECT_NEAR(p.y, 1700.0f, 1e-3f);
    const Vector2 top = v.LogicalToFramebuffer({1080, 1920});
    EXPECT_LE(top.x, static_cast<float>(c.width) + 1e-3f);
    EXPECT_LE(top.y, static_cast<float>(c.height) + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Windows, ViewportFit,
                         ::testing::Values(WindowCase{"portrait", 540, 960, 0.5f, 0.0f, 0.0f},
                                           WindowCase{"landscape", 1280, 720, 0.375f, 437.5f, 0.0f},
                                           WindowCase{"tall", 540, 1200, 0.5f, 0.0f, 120.0f},
                                           WindowCase{"reference", 1080, 1920, 1.0f, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The projection the renderer uses puts a world point on the framebuffer
// pixel that the engine's camera reports for it (through the viewport), in
// any window shape: so clicks on a unit pick that unit.
TEST(ViewportProjection, MatchesTheEngineCameraInEveryWindowShape) {
    engine::Engine eng(enginetest::MemoryOnly());
    eng.Device().screenWidth = 1080;
    eng.Device().screenHeight = 1920;
    engine::Node* node = eng.CreateNode("Main Camera");
    node->SetPosition({0.0f, 10.0f, -12.0f});
    node->LookAt(Vector3{0.0f, 0.0f, -0.5f});
    auto* cam = node->AddComponent<engine::Camera>();
    cam->fieldOfView = 50.0f;
    const render::Mat4 view = render::Mat4::View(node->Position(), node->Rotation());
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{400, 1000}}) {
        const auto vp = render::Viewport::Fit(w, h, 1080, 1920);
        const render::Mat4 viewProjection = vp.Projection(cam->fieldOfView, cam->nearClipPlane, cam->farClipPlane) * view;
        for (const Vector3 world : {Vector3{0, 0, 0}, Vector3{-2.5f, 0, -4.0f}, Vector3{3.0f, 1.0f, 5.0f}, Vector3{9.0f, 0, 2.0f}}) {
            const auto clip = viewProjection.Transform4(world);
            ASSERT_GT(clip[3], 0.0f);
            const Vector2 drawn{(clip[0] / clip[3] + 1.0f) * 0.5f * static_cast<float>(w),
                                (clip[1] / clip[3] + 1.0f) * 0.5f * static_cast<float>(h)};
            const Vector3 s = cam->WorldToScreenPoint(world);
            const Vector2 expected = vp.LogicalToFramebuffer({s.x, s.y});
            EXPECT_NEAR(drawn.x, expected.x, 0.05f) << w << "x" << h;
            EXPECT_NEAR(drawn.y, expected.y, 0.05f) << w << "x" << h;
            EXPECT_GT(clip[2] / clip[3], -1.0f);
            EXPECT_LT(clip[2] / clip[3], 1.0f);
        }
    }
}

}  // namespace
