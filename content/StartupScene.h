#pragma once
// Scene 0, the start-up scene: the monetization library's objects (the ads
// settings with the services start-up, the events tracker with the game's
// analytics bridge, the Firebase object) and the splash, which for now loads
// "GamePlay" at once.
namespace engine {
class Engine;
}

namespace content {

void BuildStartupScene(engine::Engine& engine);

}  // namespace content
