#pragma once
// Scene 0, the start-up scene and the loading screen between levels: the
// monetization library's objects (the ads settings with the services
// start-up, the events tracker with the game's analytics bridge, the
// Firebase object; the copies a later pass builds remove themselves), the
// splash canvas with SplashManager's progress bar, which loads "GamePlay",
// and the library's two loading overlays (SplashScreenManager on the first
// pass, MrecLoadingScreen with the loading MREC on later ones).
#include <functional>

namespace engine {
class Engine;
}

namespace content {

void BuildStartupScene(engine::Engine& engine);

// The loading screen's last look over a new game scene (startup::LevelCover,
// node "levelCover"), fading out once `levelReady` says the level is set up.
void BuildLevelCover(engine::Engine& engine, std::function<bool()> levelReady);

}  // namespace content
