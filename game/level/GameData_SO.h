#pragma once
// The authored balancing asset: level rows and the dragon and archer rows.
// The game only reads it; each table is searched in its stored order.
#include <vector>

#include "game/level/ArcherData.h"
#include "game/level/DragonData.h"
#include "game/level/LevelData.h"

namespace game {

struct GameData_SO {
    std::vector<LevelData> levelDataArr;
    std::vector<DragonData> dragonDataArr;
    std::vector<ArcherData> archerDataArr;
};

}  // namespace game
