#pragma once
// Registers the game's scenes (build index 0: start-up, "GamePlay": the game)
// and its scenario-runner hooks with an engine. The app calls it once per engine.
namespace engine {
class Engine;
}

namespace content {

// What a run of the game is built with, beyond its authored data.
struct GameOptions {
    // The developer's ad test panel ("AD TESTING" in the settings of a
    // development build) is built only when asked for; players never see it.
    bool adTesting = false;
};

void RegisterGame(engine::Engine& engine, const GameOptions& options = {});
// The options of the latest RegisterGame.
const GameOptions& CurrentGameOptions();

// Boots scene 0 and goes on to "GamePlay" at the end of the first frame,
// without the splash, for tools, benchmarks and tests that need only a
// level: scene 0's library objects are created as on any boot, and the
// splash's first pass is left for a later pass through scene 0.
void BootIntoGamePlay(engine::Engine& engine);

}  // namespace content
