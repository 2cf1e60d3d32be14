#pragma once
// Static ray casts against the running engine's physics world, for game code
// that reads like the original engine's API. Without a running engine they
// log an error and hit nothing.
#include <optional>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
public:
    static constexpr int kAllLayers = PhysicsWorld::kAllLayers;

    static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                             float maxDistance = PhysicsWorld::kInfinity,
                                             int layerMask = kAllLayers);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = PhysicsWorld::kInfinity,
                                              int layerMask = kAllLayers);
};

}  // namespace engine
