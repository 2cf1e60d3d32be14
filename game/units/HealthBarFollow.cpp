/*
 * Works from two separate links: the tree parent, dropped on enable, and the `Parent` field, which
 * still names the unit to follow.
 */
#include "game/units/HealthBarFollow.h"

#include "engine/core/Node.h"

namespace game {

void HealthBarFollow::OnEnable() {
    engine::Node& bar = GetNode();
    bar.SetParent(nullptr, true);
    bar.SetEulerAngles({bar.EulerAngles().x, 0.0f, 0.0f});
}

void HealthBarFollow::Update() {
    if (!Parent || !Parent->ActiveInHierarchy()) return;
    const engine::Vector3 at = Parent->Position();
    GetNode().SetPosition({at.x, yPos, at.z});
}

}  // namespace game
