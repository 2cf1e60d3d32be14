#pragma once
// A sphere; its radius scales with the largest absolute axis of the node's
// lossy scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    ColliderField<float> radius = 0.5f;

    WorldShape ShapeFromPose(const Pose& pose) const override;
    float LocalBoundingRadius() const override;
    bool GetShapeInputs(ShapeInputs& out) const override;
    const char* ClassName() const override { return "SphereCollider"; }
    bool DescribeState(nlohmann::ordered_json& out) const override;
};

}  // namespace engine
