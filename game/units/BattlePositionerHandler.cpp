#include "game/units/BattlePositionerHandler.h"

#include "engine/core/Node.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/units/ArcherHandler.h"
#include "game/units/DragonHandler.h"

namespace game {

void BattlePositionerHandler::Awake() {
    occupied = false;
    pos = GetNode().Position();
}

void BattlePositionerHandler::Update() {
    CheckPlayers();
    timerForChecking = 0.0f;
}

void BattlePositionerHandler::SetObject(engine::Node* tarns) {
    if (!tarns) return;
    engine::Tweens::LocalMove(tarns, pos, kSettleSeconds);
}

void BattlePositionerHandler::CheckPlayers() {
    const engine::Vector3 origin = pos + offset;
    const engine::Vector3 direction = GetNode().Up();
    hit = engine::Physics::Raycast(origin, direction, kRayLength, layerMask);
    if (!hit) {
        occupied = false;
        return;
    }
    if (!occupied) return;
    engine::Node* above = hit->node.Get();
    if (!above) return;
    if (auto* archer = above->GetComponent<ArcherHandler>(); archer && archer->_sattle) {
        occupied = true;
        archer->_currentBattlePositionerHandler = engine::Ref<BattlePositionerHandler>(this);
    }
    if (auto* dragon = above->GetComponent<DragonHandler>(); dragon && dragon->_sattle) {
        occupied = true;
        dragon->_currentBattlePositionerHandler = engine::Ref<BattlePositionerHandler>(this);
    }
}

}  // namespace game
