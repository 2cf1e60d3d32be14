#pragma once
// One dragon row: strength, health, model placement and battle contact volume
// of a dragon of one level. Copied on every lookup; the templates are shared
// builders, so a copy costs a few pointers.
#include <cstdint>

#include "engine/core/Template.h"

namespace game {

struct DragonData {
    std::int32_t levelNumber = 0;
    std::int32_t attackPower = 0;
    std::int32_t health = 0;
    float yPos = 0.0f;            // local height of the model under the unit
    float colliderRadius = 0.0f;  // battle sphere radius
    float colliderOffset = 0.0f;  // battle sphere centre, local z
    float scale = 0.0f;           // uniform scale of model and rag-doll
    engine::Template model;
    engine::Template ragDoll;
};

}  // namespace game
