#pragma once
// An oriented box: `size` along the node's axes, scaled per axis by the
// node's lossy scale (sign ignored).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    ColliderField<Vector3> size = Vector3::One();

    WorldShape ShapeFromPose(const Pose& pose) const override;
    float LocalBoundingRadius() const override;
    bool GetShapeInputs(ShapeInputs& out) const override;
    const char* ClassName() const override { return "BoxCollider"; }
    bool DescribeState(nlohmann::ordered_json& out) const override;
};

}  // namespace engine
