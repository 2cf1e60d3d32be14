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
class Image;
class Node;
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

// Coins for one hit on an enemy unit: a flat 50 from the rare levels 11 and
// 13, otherwise (attack + the victim's attack) times the kind's factor.
std::int64_t HitReward(std::int32_t attack, std::int32_t victimAttack, std::int32_t attackerLevel, std::int32_t factor);

}  // namespace game
