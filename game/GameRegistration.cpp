#include "game/GameRegistration.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace game {

// Until the level play lands: a start-up scene that loads "GamePlay" at once,
// and an empty game scene.
void RegisterGame(engine::Engine& eng) {
    eng.Scenes().Register({0, "Splash", [](engine::Engine& e) {
                               e.CreateNode("Splash");
                               e.Scenes().LoadScene("GamePlay");
                           }, 0.5f});
    eng.Scenes().Register({1, "GamePlay", [](engine::Engine& e) { e.CreateNode("GamePlay"); }, 0.5f});
}

}  // namespace game
