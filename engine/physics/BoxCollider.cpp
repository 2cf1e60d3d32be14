/*
 * Builds the world box from size, center and the node's pose, and reports the same fields for
 * state output and as shape inputs.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape BoxCollider::ShapeFromPose(const Pose& pose) const {
    const Vector3 half = Vector3::Scale(size, pose.scale) * 0.5f;
    return WorldShape::MakeBox(pose.TransformPoint(center), pose.rotation, half);
}

bool BoxCollider::DescribeState(nlohmann::ordered_json& out) const {
    Collider::DescribeState(out);
    out["size"] = nlohmann::ordered_json::array({size.Get().x, size.Get().y, size.Get().z});
    return true;
}

// Half the diagonal, about 0.866 for a unit cube, before node scale and without the center offset.
float BoxCollider::LocalBoundingRadius() const { return size.Get().Magnitude() * 0.5f; }

bool BoxCollider::GetShapeInputs(ShapeInputs& out) const {
    // The order is fixed: center first, then size.
    const float v[] = {center.Get().x, center.Get().y, center.Get().z, size.Get().x, size.Get().y, size.Get().z};
    std::copy(std::begin(v), std::end(v), out.values);
    return true;
}

}  // namespace engine
