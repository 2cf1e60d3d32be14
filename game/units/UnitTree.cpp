#include "game/units/UnitTree.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"

namespace game {

engine::Image* FindHealthFill(engine::Node& unit, bool enemy) {
    engine::Node* canvas = unit.GetChild(kUnitCanvasChild);
    engine::Node* bars = canvas ? canvas->GetChild(0) : nullptr;
    engine::Node* fill = bars ? bars->GetChild(enemy ? kEnemyFillChild : kPlayerFillChild) : nullptr;
    return fill ? fill->GetComponent<engine::Image>() : nullptr;
}

std::int64_t HitReward(std::int32_t attack, std::int32_t victimAttack, std::int32_t attackerLevel, std::int32_t factor) {
    if (attackerLevel == 11 || attackerLevel == 13) return 50;
    return (static_cast<std::int64_t>(attack) + victimAttack) * factor;
}

}  // namespace game
