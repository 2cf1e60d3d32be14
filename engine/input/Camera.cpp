/*
 * Converts between screen pixels and world points through the camera node's pose, and keeps the
 * engine's main camera pointer filled. Both conversions get the view's half extents from
 * FittedHalfHeight times depth, with the width following from the aspect, so they stay inverse to
 * each other only while they share that calculation. Awake claims the main camera slot and
 * OnDestroy passes it on.
 */
#include "engine/input/Camera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// Depths nearer zero than this are not divided by in WorldToScreenPoint.
constexpr float kMinDepth = 1e-6f;

// Half the visible height at depth 1: 60 degrees gives tan(30) = 0.577.
float HalfHeightAtUnitDepth(float fieldOfView) { return std::tan(fieldOfView * 0.5f * kDegToRad); }

// The half height at unit depth after the fit: tan(fov / 2) scaled up by
// fitAspect / aspect on a screen narrower than fitAspect.
float FittedHalfHeight(float fieldOfView, float fitAspect, float aspect) {
    const float half = HalfHeightAtUnitDepth(fieldOfView);
    // With fitAspect 0.5625 and aspect 0.45 the half height grows by 1.25, so the half width,
    // 0.5625 * half, is the same as at the fit aspect.
    return fitAspect > 0.0f && aspect > 0.0f && aspect < fitAspect ? half * fitAspect / aspect : half;
}

}  // namespace

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().MainCamera();
}

int Camera::PixelWidth() const { return Engine::HasCurrent() ? Engine::Current().Device().screenWidth : 0; }
int Camera::PixelHeight() const { return Engine::HasCurrent() ? Engine::Current().Device().screenHeight : 0; }

float Camera::Aspect() const {
    const int h = PixelHeight();
    // A screen without height counts as square, which avoids dividing by zero.
    return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

float Camera::EffectiveFieldOfView() const {
    // Turns the fitted half height back into an angle: 60 degrees widened by 1.25 is 2 *
    // atan(0.722), about 71.6 degrees.
    return 2.0f * std::atan(FittedHalfHeight(fieldOfView, fitAspect, Aspect())) / kDegToRad;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const int w = PixelWidth();
    const int h = PixelHeight();
    ENGINE_FAIL_COND_V_MSG(w <= 0 || h <= 0, GetNode().Position(), "Camera: screen size is not positive");
    const float halfH = FittedHalfHeight(fieldOfView, fitAspect, Aspect()) * screen.z;
    const float halfW = halfH * Aspect();
    // Maps 0..w to -1..1: x = 750 on a 1000 pixel wide screen gives 0.5, halfway from the centre
    // to the right edge.
    const float ndcX = screen.x / static_cast<float>(w) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(h) * 2.0f - 1.0f;
    const Vector3 local{ndcX * halfW, ndcY * halfH, screen.z};
    const Node& n = GetNode();
    return n.Position() + n.Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const int w = PixelWidth();
    const int h = PixelHeight();
    ENGINE_FAIL_COND_V_MSG(w <= 0 || h <= 0, Vector3{}, "Camera: screen size is not positive");
    const Node& n = GetNode();
    const Vector3 local = n.Rotation().Inverse() * (world - n.Position());
    // A point in the eye's plane has no projection; report the screen centre at depth 0.
    if (std::fabs(local.z) < kMinDepth) return {w * 0.5f, h * 0.5f, local.z};
    // Keeps the sign of the depth, which is what mirrors x and y for points behind the eye.
    const float halfH = FittedHalfHeight(fieldOfView, fitAspect, Aspect()) * local.z;
    const float halfW = halfH * Aspect();
    const float ndcX = local.x / halfW;
    const float ndcY = local.y / halfH;
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(w), (ndcY + 1.0f) * 0.5f * static_cast<float>(h), local.z};
}

Ray Camera::ScreenPointToRay(float x, float y) const {
    // Two points on the same pixel, one unit of depth apart, lie on one line through the eye, so
    // their difference is the ray's direction.
    const Vector3 nearPoint = ScreenToWorldPoint({x, y, nearClipPlane});
    const Vector3 farPoint = ScreenToWorldPoint({x, y, nearClipPlane + 1.0f});
    return Ray{nearPoint, (farPoint - nearPoint).Normalized()};
}

void Camera::Awake() {
    if (!Engine::HasCurrent()) return;
    Engine& engine = Engine::Current();
    if (engine.MainCamera() == nullptr || GetNode().CompareTag("MainCamera")) engine.SetMainCamera(this);
}

void Camera::OnDestroy() {
    if (!Engine::HasCurrent()) return;
    Engine& engine = Engine::Current();
    Camera* current = engine.MainCamera();
    // Another camera holds the slot, so there is nothing to hand over.
    if (current != nullptr && current != this) return;
    Camera* successor = nullptr;
    for (Component* c : engine.FindComponentsByClass("Camera")) {
        auto* cam = dynamic_cast<Camera*>(c);
        if (cam && cam != this && cam->IsAlive() && cam->GetNode().CompareTag("MainCamera")) {
            successor = cam;
            break;
        }
    }
    // Without a tagged successor this stores null; untagged cameras are not considered.
    engine.SetMainCamera(successor);
}

bool Camera::DescribeState(nlohmann::ordered_json& out) const {
    out["fieldOfView"] = fieldOfView;
    out["fitAspect"] = fitAspect;
    out["nearClipPlane"] = nearClipPlane;
    out["farClipPlane"] = farClipPlane;
    return true;
}

}  // namespace engine
