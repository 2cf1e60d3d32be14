#pragma once
// The dragon's animation controller, shared by every dragon model and
// rag-doll (on the model's first child). Triggers "Idle", "Run", "Attack",
// "Victory" and "Die" enter the state of the same name from any state.
// Bites are paced by the unit's `Timer`, not by the clip: the attack clip
// only loops at the same length so that the jaws close once per bite.
#include <memory>

#include "engine/animation/AnimatorController.h"

namespace content {

// Seconds of the looping attack clip; the dragon template's `Timer` matches it.
constexpr float kDragonBiteSeconds = 1.5f;

std::shared_ptr<const engine::AnimatorController> DragonAnimations();

}  // namespace content
