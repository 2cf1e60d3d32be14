#pragma once
// The scenery sets, one per environment number, each with its board grid
// (same numbering). SetEnvironment shows one set (all start hidden) and hands
// its grid to the level controller; UpdateEnvironment only advances the
// number, wrapping after the last set, for the next level to show. A number
// outside the sets (the list shrank between versions) shows set 0 and plays
// on with a warning.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class Environments : public engine::Component {
public:
    static engine::Ref<Environments> Instance;

    std::vector<engine::Ref<engine::Node>> environments;
    std::vector<engine::Ref<engine::Node>> grids;
    std::int32_t environmentIndex = 0;

    void SetEnvironment(std::int32_t index);
    void UpdateEnvironment();

    const char* ClassName() const override { return "Environments"; }
    bool Describe(nlohmann::ordered_json& out) const override;
    void Awake() override;
};

}  // namespace game
