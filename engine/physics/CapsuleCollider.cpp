/*
 * Turns radius, height and direction into a world capsule, given as a core segment and a radius
 * around it. Height includes the round caps, so the segment is what remains after taking a radius
 * off each end.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

WorldShape CapsuleCollider::ShapeFromPose(const Pose& pose) const {
    int axis = direction;
    if (axis < 0 || axis > 2) {
        // Reported once per collider, so repeated shape queries don't flood the log; the field
        // itself keeps its value.
        if (!directionReported) {
            directionReported = true;
            Log::Error("CapsuleCollider on '" + GetNode().Name() + "': direction " + std::to_string(direction) +
                       " is not 0, 1 or 2; using 1 (y)");
        }
        axis = 1;
    }
    const Vector3 s = pose.scale;
    const float scales[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    // The larger of the two scales across the axis keeps the section round: radius 0.5 with scales
    // 1 and 3 gives 1.5.
    const float worldRadius = std::fabs(radius) * std::max(scales[(axis + 1) % 3], scales[(axis + 2) % 3]);
    const float worldHeight = std::fabs(height) * scales[axis];
    // Height 2 and radius 0.5 give 0.5. A height under twice the radius gives 0, which leaves a
    // sphere.
    const float halfCore = std::max(0.0f, worldHeight * 0.5f - worldRadius);
    const Vector3 localAxis = axis == 0 ? Vector3::Right() : (axis == 1 ? Vector3::Up() : Vector3::Forward());
    const Vector3 worldAxis = (pose.rotation * localAxis).Normalized();
    const Vector3 mid = pose.TransformPoint(center);
    return WorldShape::MakeCapsule(mid - worldAxis * halfCore, mid + worldAxis * halfCore, worldRadius);
}

bool CapsuleCollider::DescribeState(nlohmann::ordered_json& out) const {
    Collider::DescribeState(out);
    out["radius"] = radius.Get();
    out["height"] = height.Get();
    out["direction"] = direction.Get();
    return true;
}

float CapsuleCollider::LocalBoundingRadius() const { return std::max(std::fabs(height) * 0.5f, std::fabs(radius)); }

bool CapsuleCollider::GetShapeInputs(ShapeInputs& out) const {
    const float v[] = {center.Get().x, center.Get().y, center.Get().z, radius, height};
    std::copy(std::begin(v), std::end(v), out.values);
    std::memcpy(&out.values[5], &direction, sizeof(direction));
    return true;
}

}  // namespace engine
