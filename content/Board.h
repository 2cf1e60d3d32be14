#pragma once
// The player's board: 15 slots, 8 on the dragon side (two front rows) and 7
// on the archer side (one back row), so a full board is the squad limit of
// 15. The default slots are where a bought unit goes first; the drag
// rectangle bounds a carried unit.
#include <vector>

#include "engine/core/Vector3.h"
#include "game/units/PositionClamped.h"

namespace content {

struct BoardLayout {
    std::vector<engine::Vector3> dragonSlots;
    std::vector<engine::Vector3> archerSlots;
    int defaultDragonSlot = 0;
    int defaultArcherSlot = 0;
    game::PositionClamped leftDown;
    game::PositionClamped rightUp;
};

const BoardLayout& Board();

}  // namespace content
