#pragma once
// Perspective camera. Its node's world position and rotation are the eye;
// it looks along the node's forward (+z) axis with +y up and +x right.
//
// Screen space is in pixels of the engine's device screen
// (Device().screenWidth x screenHeight), origin at the bottom-left, x right,
// y up. A screen point's z is its depth: the distance along the camera's
// forward axis (not along the ray), as a drag at a fixed depth needs.
// Node scale does not affect the view.
//
// The first camera to wake becomes the engine's main camera, unless a later
// one carries the tag "MainCamera", which takes over. A destroyed main camera
// hands over to another live camera tagged "MainCamera", if any.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/input/Ray.h"

namespace engine {

class Camera : public Component {
public:
    const char* ClassName() const override { return "Camera"; }
    // State as JSON for tools and renderers. Not a snapshot contribution: the
    // snapshot's objects are single instances, and elements are many.
    bool DescribeState(nlohmann::ordered_json& out) const;

    // The engine's main camera, or nullptr (also when no engine runs).
    static Camera* Main();

    float fieldOfView = 60.0f;  // vertical, degrees
    // 0: off. Otherwise the narrowest aspect (width / height) at which
    // fieldOfView holds as it is: on a narrower (taller) screen the view
    // keeps the horizontal extent it has at this aspect and grows upwards
    // and downwards instead, so a portrait camera that frames its board by
    // the width frames it on every taller phone too.
    float fitAspect = 0.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // Pixel size of the screen this camera renders to.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    // The vertical field of view the screen really shows (fieldOfView,
    // widened on screens narrower than fitAspect), degrees.
    float EffectiveFieldOfView() const;

    // (x, y) in pixels and z = depth in front of the camera -> world point.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // World point -> (x, y) in pixels and z = depth in front of the camera
    // (negative behind it; x and y are then mirrored, as perspective does).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // From the near plane through the screen point, direction of unit length.
    Ray ScreenPointToRay(float x, float y) const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
