/*
 * Checks how a camera turns pixels with a depth into world points and back, how it builds rays
 * from pixels, and which camera counts as the main one. The fixture owns an engine whose device
 * reports a portrait screen of 1080 x 1920; every test adds cameras to it through the fixture's
 * helper and calls them directly. Frames are stepped only after a node is destroyed, so changes of
 * pose, field of view or screen size must show in the very next call.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Camera.h"
#include "tests/engine/core/EngineTestSupport.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

struct CameraTest : ::testing::Test {
    Engine eng{enginetest::MemoryOnly()};
    CameraTest() {
        // The pixel numbers in the tests rest on this size: its centre is (540, 960) and its
        // aspect 0.5625.
        eng.Device().screenWidth = 1080;
        eng.Device().screenHeight = 1920;
    }
    // The tag goes on before the camera is added, so the node already carries it when the camera
    // joins.
    Camera* MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
        Node* n = eng.CreateNode(name);
        n->SetTag(tag);
        return n->AddComponent<Camera>();
    }
};

}  // namespace

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorldAtTheirDepth) {
    struct Pose {
        Vector3 position;
        Vector3 euler;
        float fov;
    };
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}, 60},
        {{0, 12, -9}, {50, 0, 0}, 60},     // looking down at a board, as the game camera does
        {{3, -2, 7}, {-20, 135, 10}, 35},  // rolled and turned
        {{0, 5, 0}, {0, 270, 0}, 90},
    };
    // The last point lies off the screen on both axes, so the mapping must not clamp to the
    // screen.
    const Vector3 screenPoints[] = {
        {540, 960, 10}, {0, 0, 0.3f}, {1080, 1920, 50}, {100, 1800, 7.5f}, {1000, 40, 999}, {-200, 2500, 3},
    };
    for (const Pose& pose : poses) {
        Camera* cam = MakeCamera("cam");
        cam->GetNode().SetPosition(pose.position);
        cam->GetNode().SetEulerAngles(pose.euler);
        cam->fieldOfView = pose.fov;
        for (const Vector3& s : screenPoints) {
            const Vector3 world = cam->ScreenToWorldPoint(s);
            // A point near the corner of the view is farther away than its depth, so the
            // projection on the forward axis is measured, not the distance.
            const float depth = Vector3::Dot(world - pose.position, cam->GetNode().Forward());
            // The allowed error grows with depth: 0.001 up to depth 1, about 1 at depth 999.
            EXPECT_NEAR(depth, s.z, 1e-3f * std::max(1.0f, s.z)) << "depth is along the forward axis";
            const Vector3 back = cam->WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, s.x, 0.05f) << "pixels survive the round trip";
            EXPECT_NEAR(back.y, s.y, 0.05f) << "pixels survive the round trip";
            EXPECT_NEAR(back.z, s.z, 1e-3f * std::max(1.0f, s.z));
        }
        eng.Destroy(&cam->GetNode());
        eng.Step();
    }
}

TEST_F(CameraTest, ScreenEdgesMapToTheFrustumAtDepth) {
    Camera* cam = MakeCamera("cam");
    cam->fieldOfView = 90;  // half height = depth
    const float aspect = 1080.0f / 1920.0f;
    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    const Case cases[] = {
        {{540, 960, 4}, {0, 0, 4}},                 // centre lies on the forward axis
        {{540, 1920, 4}, {0, 4, 4}},                // top edge, y up
        {{540, 0, 4}, {0, -4, 4}},                  // bottom edge
        {{1080, 960, 2}, {2 * aspect, 0, 2}},       // right edge, x right
        {{0, 1920, 1}, {-aspect, 1, 1}},            // top-left corner
    };
    // For the right edge at depth 2 the half height is 2, so x is 2 * 0.5625 = 1.125.
    for (const Case& c : cases) {
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, 1e-4f, "frustum edge");
    }
    cam->GetNode().SetPosition({1, 2, 3});
    cam->GetNode().SetEulerAngles({0, 90, 0});  // now looks along +x, right is -z
    ExpectNear(cam->ScreenToWorldPoint({540, 960, 5}), {6, 2, 3}, 1e-4f, "turned camera centre");
    // The half width at depth 5 is 5 * 0.5625 = 2.8125, taken off z because right is -z: 3 -
    // 2.8125 = 0.1875.
    ExpectNear(cam->ScreenToWorldPoint({1080, 960, 5}), {6, 2, 3 - 5 * aspect}, 1e-4f, "turned camera right edge");
}

TEST_F(CameraTest, PointsBehindTheCameraReportNegativeDepth) {
    Camera* cam = MakeCamera("cam");
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, -3}).z, -3.0f, 1e-5f);
    // This point has depth 0, where a perspective division would be by zero; no pixel is
    // prescribed, only that the result is finite.
    const Vector3 inEyePlane = cam->WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(inEyePlane.x) && std::isfinite(inEyePlane.y));
}

TEST_F(CameraTest, RayStartsOnTheNearPlaneAndPassesThroughTheScreenPoint) {
    Camera* cam = MakeCamera("cam");
    cam->GetNode().SetPosition({0, 10, -10});
    cam->GetNode().SetEulerAngles({45, 0, 0});
    const Ray ray = cam->ScreenPointToRay(300, 1500);
    EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
    ExpectNear(ray.origin, cam->ScreenToWorldPoint({300, 1500, cam->nearClipPlane}), 1e-4f, "origin");
    // Every depth on one pixel lies on the same line through the eye, so any deeper point gives
    // the direction to compare.
    const Vector3 far = cam->ScreenToWorldPoint({300, 1500, 20});
    const Vector3 toFar = (far - ray.origin).Normalized();
    ExpectNear(toFar, ray.direction, 1e-4f, "direction through the point");
}

TEST_F(CameraTest, MainCameraIsTheFirstOrTheTaggedOneAndHandsOverOnDestroy) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera("first");
    EXPECT_EQ(Camera::Main(), first);
    Camera* other = MakeCamera("other");
    EXPECT_EQ(Camera::Main(), first) << "an untagged camera does not take over";
    Camera* tagged = MakeCamera("tagged", "MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);
    Camera* spare = MakeCamera("spare", "MainCamera");
    // Among tagged cameras the newest wins: spare replaces tagged.
    EXPECT_EQ(Camera::Main(), spare);

    eng.Destroy(&spare->GetNode());
    eng.Step();
    EXPECT_EQ(Camera::Main(), tagged) << "another tagged camera takes over";
    eng.Destroy(&tagged->GetNode());
    eng.Step();
    // Both first and other are still alive here, yet neither carries the tag.
    EXPECT_EQ(Camera::Main(), nullptr) << "untagged cameras are not promoted";
    (void)other;
}

namespace {
// A camera that fits its width to 9:16 keeps the horizontal extent of that
// aspect on taller screens (and gains height), and changes nothing on
// screens as wide or wider; screen points and world points still agree.
TEST_F(CameraTest, FitAspectKeepsTheWidthOnTallerScreens) {
    Camera* cam = MakeCamera("cam");
    cam->fieldOfView = 90;  // half height = depth at the fit aspect
    cam->fitAspect = 9.0f / 16.0f;
    const struct {
        int w, h;
        float halfWidth, halfHeight;  // at depth 1
    } cases[] = {
        {1080, 1920, 9.0f / 16.0f, 1.0f},           // the fit aspect itself
        {1080, 2520, 9.0f / 16.0f, 2520.0f / 1920},  // 9:21: same width, taller
        {1080, 2340, 9.0f / 16.0f, 2340.0f / 1920},
        {1200, 1920, 1200.0f / 1920, 1.0f},          // wider: the plain field of view
    };
    // On 1080 x 2520 the aspect is about 0.4286, so the half height becomes about 0.5625 / 0.4286
    // = 1.3125, which is 2520 / 1920 and a field of view of about 105.4 degrees.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        eng.Device().screenWidth = c.w;
        eng.Device().screenHeight = c.h;
        ExpectNear(cam->ScreenToWorldPoint({static_cast<float>(c.w), c.h * 0.5f, 1}), {c.halfWidth, 0, 1}, 1e-4f, "right edge");
        ExpectNear(cam->ScreenToWorldPoint({c.w * 0.5f, static_cast<float>(c.h), 1}), {0, c.halfHeight, 1}, 1e-4f, "top edge");
        EXPECT_NEAR(cam->EffectiveFieldOfView(), 2 * std::atan(c.halfHeight) * 180 / 3.14159265f, 1e-3f);
        const Vector3 s = cam->WorldToScreenPoint({0.3f, -0.7f, 2});
        ExpectNear(cam->ScreenToWorldPoint(s), {0.3f, -0.7f, 2}, 1e-4f, "round trip");
    }
    cam->fitAspect = 0;  // off: the vertical field of view holds everywhere
    EXPECT_FLOAT_EQ(cam->EffectiveFieldOfView(), 90.0f);
}
}  // namespace
