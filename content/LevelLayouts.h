#pragma once
// The level layouts: one line per level (line 1 = level 1), each a list of
// enemy markers "D<level>" (dragon) or "A<level>" (archer). The scene puts
// a layout's dragons in front rows and its archers behind them, facing the
// player. Levels past the last line play the last layout.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/level/EnemyPoint.h"

namespace engine {
class Engine;
class Node;
}

namespace content {

struct EnemyMarker {
    game::enemyType type = game::enemyType::archer;
    std::int32_t level = 1;
    engine::Vector3 position;  // local to the layout node
};

const std::vector<std::string>& LevelLayoutLines();
// Unreadable tokens are logged with the line number and skipped.
std::vector<EnemyMarker> ParseLayout(const std::string& line, int lineNumber);
// Adds the markers of `line` under `layout` ("Enemy0", "Enemy1", ...), facing the player.
void PlaceLayoutMarkers(engine::Engine& eng, engine::Node& layout, const std::string& line, int lineNumber);

}  // namespace content
