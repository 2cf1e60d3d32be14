#pragma once
// The archer's animation controller: "Idle", "Hold" (carried), the looping
// attack states "Attack1" (levels 1-2), "Attack2" (3-4), "Attack3" (5-7),
// "Attack" (8 and up), "Victory" and "Die", each entered by the trigger of
// its own name. Every attack clip raises "ArrowLaunch" once per loop, so its
// length is the archer's time between two arrows.
#include <memory>

#include "engine/animation/AnimatorController.h"

namespace content {

std::shared_ptr<const engine::AnimatorController> ArcherAnimations();
// The fallen archer's: only "Die", entered at once, so the rag-doll falls
// and fades without a trigger; any trigger sent to it is dropped.
std::shared_ptr<const engine::AnimatorController> ArcherFallAnimations();

}  // namespace content
