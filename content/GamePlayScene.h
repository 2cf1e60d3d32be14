#pragma once
// Builds the game scene "GamePlay" from the authored content: camera, data
// lookup, environments with their grids, the board slots, the squad node,
// the level layouts, the team health bars, the confetti, the level
// controller and the squad set-up, wired together.
namespace engine {
class Engine;
}

namespace content {

void BuildGamePlayScene(engine::Engine& eng);

}  // namespace content
