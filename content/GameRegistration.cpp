#include "content/GameRegistration.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "content/GamePlayScene.h"
#include "game/units/UnitSnapshot.h"
#include "platform/UrlOpener.h"

namespace content {

// Scene 0 stands in for the splash until the start-up issue: it loads
// "GamePlay" at once.
void RegisterGame(engine::Engine& eng) {
    eng.Scenes().Register({0, "Splash", [](engine::Engine& e) {
                               e.CreateNode("Splash");
                               e.Scenes().LoadScene("GamePlay");
                           }, 0.5f});
    eng.Scenes().Register({1, "GamePlay", [](engine::Engine& e) { BuildGamePlayScene(e); }, 0.5f});
    game::RegisterUnitSnapshot();
    platform::UrlOpener::RegisterSnapshot();
}

}  // namespace content
