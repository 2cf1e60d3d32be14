#pragma once
// A capsule along one of the node's axes (`direction` 0 = x, 1 = y, 2 = z):
// `height` is the full length tip to tip, scaled by that axis; `radius`
// scales with the larger of the two cross axes. A height below twice the
// radius leaves a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    ColliderField<float> radius = 0.5f;
    ColliderField<float> height = 2.0f;
    ColliderField<int> direction = 1;  // 0..2; an out-of-range value is reported and read as 1

    WorldShape ShapeFromPose(const Pose& pose) const override;
    float LocalBoundingRadius() const override;
    bool GetShapeInputs(ShapeInputs& out) const override;
    const char* ClassName() const override { return "CapsuleCollider"; }
    bool DescribeState(nlohmann::ordered_json& out) const override;

private:
    mutable bool directionReported = false;
};

}  // namespace engine
