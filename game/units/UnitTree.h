#pragma once
// The fixed places in a unit's node tree that code relies on, shared by the
// unit templates and the unit classes:
//   unit
//     0 modelParent
//     1 world canvas (health bars)
//         0 bars
//             0 background, 1 player fill, 2 enemy fill
//     2 cameraPoint
#include <cstdint>

namespace engine {
class Animator;
class Image;
class Node;
class Template;
}  // namespace engine

namespace game {

constexpr int kUnitCanvasChild = 1;
constexpr int kPlayerFillChild = 1;
constexpr int kEnemyFillChild = 2;

// Layers: unit bodies (what the slots' upward rays look for), slots, and
// the colliders on unit models (kept out of the slots' rays).
constexpr int kUnitLayer = 8;
constexpr int kSlotLayer = 9;
constexpr int kUnitPartLayer = 10;

// The health-bar fill of a unit: enemy units use the third bar image, player units the second.
engine::Image* FindHealthFill(engine::Node& unit, bool enemy);

// The animation controller of a model or rag-doll: on its first child.
engine::Animator* AnimatorOf(engine::Node* model);

// The health bar's share: empty at 1 health point, and always empty for a row of 1.
float HealthFillShare(std::int32_t health, std::int32_t rowHealth);

// Replaces the unit's visual (`model`, destroyed if present) by a new instance
// of `visual` under `modelParent`, keeping its world placement, at a uniform
// `scale`; returns the new visual, or nullptr when there is no template or parent.
engine::Node* SwapModel(engine::Node* model, const engine::Template& visual, engine::Node* modelParent, float scale);

// Who dealt a hit. An arrow is an archer's; a hit without an attacker node is
// taken for an arrow (the only attacker that is not a unit).
enum class AttackerKind { Dragon, Archer };
AttackerKind KindOfAttacker(const engine::Node* attacker);

// Coins for one hit on an enemy unit: a flat 50 from the rare units (the rare
// dragon, level 13; the rare archer, level 11), otherwise (attack + the
// victim's attack) times the victim kind's factor. An ordinary dragon of
// level 11 is paid by the formula like every other merged unit.
std::int64_t HitReward(std::int32_t attack, std::int32_t victimAttack, std::int32_t attackerLevel, AttackerKind attacker,
                       std::int32_t factor);

}  // namespace game
