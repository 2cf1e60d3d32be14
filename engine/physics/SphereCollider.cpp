#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape SphereCollider::ComputeWorldShape() const {
    const Node& n = GetNode();
    const Vector3 s = n.LossyScale();
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return WorldShape::MakeSphere(n.TransformPoint(center), radius * scale);
}

bool SphereCollider::Describe(nlohmann::ordered_json& out) const {
    Collider::Describe(out);
    out["radius"] = radius;
    return true;
}

}  // namespace engine
