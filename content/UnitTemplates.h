#pragma once
// The unit templates (dragon, archer) and the merge / summon effect.
//
// Unit node tree (the places code relies on are in game/units/UnitTree.h):
//   unit: tag, layer 8, rigid body, box collider (trigger), the handler;
//         dragons also a sphere collider, disabled until the battle
//     0 modelParent            the level's model is created here
//     1 WorldCanvas (hidden)   world-space canvas of the health bars
//         0 Bars
//             0 Background, 1 PlayerFill (hidden), 2 EnemyFill (hidden)
//     2 cameraPoint            anchor of the showcase camera
#include "engine/core/Template.h"

namespace content {

engine::Template DragonUnit();
engine::Template ArcherUnit();
engine::Template MergeParticles();

}  // namespace content
