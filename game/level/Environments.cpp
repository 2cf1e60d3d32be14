/*
 * Keeps the current scenery number and applies it to the scene. SetEnvironment activates a set but
 * does not hide the one shown before, so it relies on the sets starting hidden.
 */
#include "game/level/Environments.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/level/LevelManager.h"

namespace game {

engine::Ref<Environments> Environments::Instance;

void Environments::Awake() { Instance = engine::Ref<Environments>(this); }

void Environments::SetEnvironment(std::int32_t index) {
    if (environments.empty()) {
        engine::Log::Warning("SetEnvironment: no environments to show.");
        // With no sets there is no range to check against, so the number is stored as given.
        environmentIndex = index;
        return;
    }
    if (index < 0 || index >= static_cast<std::int32_t>(environments.size())) {
        engine::Log::Warning("SetEnvironment: environment " + std::to_string(index) + " does not exist; showing environment 0.");
        index = 0;
    }
    environmentIndex = index;
    if (auto& set = environments[static_cast<std::size_t>(index)]) set->SetActive(true);
    // The grid list may be shorter than the set list; the level controller then keeps its present
    // grid.
    if (LevelManager::instance && static_cast<std::size_t>(index) < grids.size()) {
        LevelManager::instance->grid = grids[static_cast<std::size_t>(index)];
    }
}

void Environments::UpdateEnvironment() {
    const std::int32_t next = environmentIndex + 1;
    // With 3 sets, 1 leads to 2 and 2 leads back to 0.
    environmentIndex = next >= static_cast<std::int32_t>(environments.size()) ? 0 : next;
}

bool Environments::Describe(nlohmann::ordered_json& out) const {
    out["environmentIndex"] = environmentIndex;
    out["count"] = environments.size();
    return true;
}

}  // namespace game
