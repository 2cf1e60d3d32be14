/*
 * Finds a unit's parts by their fixed child positions, swaps its model and does the small sums for
 * health bars and hit rewards. The lookups pass a null along from step to step, so callers must be
 * ready for nullptr.
 */
#include "game/units/UnitTree.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "game/units/DragonHandler.h"

namespace game {

engine::Image* FindHealthFill(engine::Node& unit, bool enemy) {
    engine::Node* canvas = unit.GetChild(kUnitCanvasChild);
    engine::Node* bars = canvas ? canvas->GetChild(0) : nullptr;
    engine::Node* fill = bars ? bars->GetChild(enemy ? kEnemyFillChild : kPlayerFillChild) : nullptr;
    return fill ? fill->GetComponent<engine::Image>() : nullptr;
}

engine::Animator* AnimatorOf(engine::Node* model) {
    engine::Node* animated = model ? model->GetChild(0) : nullptr;
    return animated ? animated->GetComponent<engine::Animator>() : nullptr;
}

float HealthFillShare(std::int32_t health, std::int32_t rowHealth) {
    // A row of 1 would make the divisor below zero.
    if (rowHealth == 1) return 0.0f;
    // With 11 health in the row, 6 left gives 5 / 10, half a bar; 0 left would be negative and is
    // clamped to empty.
    return engine::Clamp01(static_cast<float>(health - 1) / static_cast<float>(rowHealth - 1));
}

engine::Node* SwapModel(engine::Node* model, const engine::Template& visual, engine::Node* modelParent, float scale) {
    // The old model goes even when no new one can be made, so the caller must replace its pointer
    // with the result.
    if (model) engine::Engine::Current().Destroy(model);
    if (!visual || !modelParent) return nullptr;
    engine::Node* fresh = visual.Instantiate(modelParent, true);
    if (fresh) fresh->SetLocalScale({scale, scale, scale});
    return fresh;
}

AttackerKind KindOfAttacker(const engine::Node* attacker) {
    return attacker && attacker->GetComponent<DragonHandler>() ? AttackerKind::Dragon : AttackerKind::Archer;
}

std::int64_t HitReward(std::int32_t attack, std::int32_t victimAttack, std::int32_t attackerLevel, AttackerKind attacker,
                       std::int32_t factor) {
    constexpr std::int32_t kRareDragonLevel = 13;
    constexpr std::int32_t kRareArcherLevel = 11;
    const bool rare = attackerLevel == (attacker == AttackerKind::Dragon ? kRareDragonLevel : kRareArcherLevel);
    if (rare) return 50;
    // Widening before the addition keeps the sum from overflowing 32 bits. Attacks of 30 and 20
    // with factor 2 pay 100.
    return (static_cast<std::int64_t>(attack) + victimAttack) * factor;
}

}  // namespace game
