#include "engine/physics/BoxCollider.h"

namespace engine {

WorldShape BoxCollider::ComputeWorldShape() const {
    const Node& n = GetNode();
    const Vector3 half = Vector3::Scale(size, n.LossyScale()) * 0.5f;
    return WorldShape::MakeBox(n.TransformPoint(center), n.Rotation(), half);
}

bool BoxCollider::Describe(nlohmann::ordered_json& out) const {
    Collider::Describe(out);
    out["size"] = nlohmann::ordered_json::array({size.x, size.y, size.z});
    return true;
}

}  // namespace engine
