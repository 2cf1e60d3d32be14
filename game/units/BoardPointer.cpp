/*
 * Turns a pointer drag into board movement: a press stores ScreenDepth of the object, and
 * DragTarget later hands that same depth to WorldPoint, so the pointer is followed at the distance
 * where the object was picked up.
 */
#include "game/units/BoardPointer.h"

#include "engine/input/Camera.h"
#include "engine/input/Input.h"

namespace game {

float BoardPointer::ScreenDepth(const engine::Vector3& world) {
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->WorldToScreenPoint(world).z : 0.0f;
}

engine::Vector3 BoardPointer::WorldPoint(float zCoord, const engine::Vector3& fallback) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return fallback;
    const engine::Vector3 pointer = engine::Input::MousePosition();
    return camera->ScreenToWorldPoint({pointer.x, pointer.y, zCoord});
}

engine::Vector3 BoardPointer::DragTarget(const engine::Vector3& position, const engine::Vector3& offSet, float zCoord,
                                         const PositionClamped& leftDown, const PositionClamped& rightUp) {
    // Without a camera the pointer "is" where the object is, so it stays put.
    const engine::Vector3 pointer = WorldPoint(zCoord, position - offSet);
    // The offset is added before the clamp: with pointer x 5, offset 1 and a right edge of 4, the
    // sum 6 becomes 4.
    return {engine::Clamp(pointer.x + offSet.x, leftDown.x, rightUp.x), position.y,
            engine::Clamp(pointer.z + offSet.z, leftDown.z, rightUp.z)};
}

}  // namespace game
