#pragma once
// The colliders of a dragon model, listed by the model's author. Nothing
// reads the list during play; tools use it to find a model's contact parts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace game {

class DragonBodyColliders : public engine::Component {
public:
    std::vector<engine::Ref<engine::Collider>> colliders;

    const char* ClassName() const override { return "DragonBodyColliders"; }
};

}  // namespace game
