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

}  // namespace game
