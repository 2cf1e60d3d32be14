/*
 * Forwards static ray casts to the current engine's physics world, which does the testing and
 * holds the colliders. Direction may have any finite, non-zero length, since the world normalizes
 * it and measures distances along the unit vector.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           int layerMask) {
    ENGINE_FAIL_COND_V_MSG(!Engine::HasCurrent(), std::nullopt, "Physics::Raycast: no running engine");
    return Engine::Current().Physics().Raycast(origin, direction, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask) {
    ENGINE_FAIL_COND_V_MSG(!Engine::HasCurrent(), {}, "Physics::RaycastAll: no running engine");
    // Hits come back nearest first, with equal distances ordered by InstanceId.
    return Engine::Current().Physics().RaycastAll(origin, direction, maxDistance, layerMask);
}

}  // namespace engine
