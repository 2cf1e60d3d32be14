#pragma once
// Registers the game's scenes (build index 0: start-up, "GamePlay": the game)
// and its scenario-runner hooks with an engine. The app calls it once per engine.
namespace engine {
class Engine;
}

namespace content {

void RegisterGame(engine::Engine& engine);

// Boots scene 0 and goes on to "GamePlay" at the end of the first frame,
// without the splash, for tools, benchmarks and tests that need only a
// level: scene 0's library objects are created as on any boot, and the
// splash's first pass is left for a later pass through scene 0.
void BootIntoGamePlay(engine::Engine& engine);

}  // namespace content
