#pragma once
// One level row: the coin prices a level starts with. Copied on every lookup.
#include <cstdint>

namespace game {

struct LevelData {
    std::int32_t levelNumber = 0;
    std::int32_t initialDragonSpawnAmount = 0;
    std::int32_t initialArcherSpawnAmount = 0;
    // Kept for the designers; the price growth within a level is a fixed 1.5.
    float incrementFactor = 0.0f;
};

}  // namespace game
