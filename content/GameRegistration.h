#pragma once
// Registers the game's scenes (build index 0: start-up, "GamePlay": the game)
// and its scenario-runner hooks with an engine. The app calls it once per engine.
namespace engine {
class Engine;
}

namespace content {

void RegisterGame(engine::Engine& engine);

}  // namespace content
