/*
 * Writes the two stored flags as JSON and always reports success.
 */
#include "engine/physics/RigidBody.h"

namespace engine {

bool RigidBody::DescribeState(nlohmann::ordered_json& out) const {
    out["isKinematic"] = isKinematic;
    out["useGravity"] = useGravity;
    return true;
}

}  // namespace engine
