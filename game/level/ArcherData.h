#pragma once
// One archer row: strength, health and model placement of an archer of one
// level. Copied on every lookup.
#include <cstdint>

#include "engine/core/Template.h"

namespace game {

struct ArcherData {
    std::int32_t levelNumber = 0;
    std::int32_t attackPower = 0;
    std::int32_t health = 0;
    float yPos = 0.0f;
    float scale = 0.0f;
    engine::Template model;
    engine::Template ragDoll;
};

}  // namespace game
