#pragma once
// How the animation states move the parts of a unit model. A pure function
// of the animator's state and clip time: the renderer reads it each frame
// and never changes the game, so the same frame always draws the same pose.
//
// A pose is applied after the node's own transform (in the node's space, so
// it scales with the unit) and is inherited by the part's children; its
// alpha multiplies the colour of the part and everything under it.
#include "engine/core/Vector3.h"
#include "game/units/Visual.h"

namespace engine {
class Animator;
}

namespace content {

struct PartPose {
    engine::Vector3 offset;                       // in the node's space
    engine::Vector3 euler;                        // degrees, the engine's Euler order
    engine::Vector3 scale = engine::Vector3::One();
    float alpha = 1.0f;
};

// The pose of a part of the given motion under the animator (null: at rest).
// Unknown states rest too, so a new state never breaks the drawing.
PartPose PoseOf(game::PartMotion motion, const engine::Animator* animator);

// A hit knocks the unit back: the body is pushed back and tilts away, the
// head (a dragon's) jerks up and the bow arm flinches; all is back at rest
// kRecoilSeconds after the hit. `sinceHit` is the seconds since the hit
// (negative or past the recoil: none). The fallen do not recoil.
constexpr float kRecoilSeconds = 0.2f;
PartPose RecoilOf(game::PartMotion motion, float sinceHit);
// The animation's pose with the recoil of a hit `sinceHit` seconds ago on top.
PartPose PoseOf(game::PartMotion motion, const engine::Animator* animator, float sinceHit);

}  // namespace content
