/*
 * Places the sphere in the world from a pose, and hands out its local size and raw shape inputs.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape SphereCollider::ShapeFromPose(const Pose& pose) const {
    const Vector3 s = pose.scale;
    // Scale (1, -3, 2) gives 3, so an uneven or mirrored scale still yields a true sphere, never
    // an ellipsoid.
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return WorldShape::MakeSphere(pose.TransformPoint(center), radius * scale);
}

bool SphereCollider::DescribeState(nlohmann::ordered_json& out) const {
    Collider::DescribeState(out);
    out["radius"] = radius.Get();
    return true;
}

float SphereCollider::LocalBoundingRadius() const { return std::fabs(radius); }

bool SphereCollider::GetShapeInputs(ShapeInputs& out) const {
    const float v[] = {center.Get().x, center.Get().y, center.Get().z, radius};
    std::copy(std::begin(v), std::end(v), out.values);
    return true;
}

}  // namespace engine
