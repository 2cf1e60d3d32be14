#pragma once
// The scene's single access point to the balancing asset. Lookups return a
// copy of the first row whose level number matches, or a default row built
// on the spot (a missing row is not an error). The last DataManager to wake
// becomes the instance.
#include <cstdint>

#include "engine/core/Component.h"
#include "game/level/GameData_SO.h"

namespace game {

class DataManager : public engine::Component {
public:
    static engine::Ref<DataManager> instance;

    // Assigned by the scene; not owned.
    const GameData_SO* gameData_SO = nullptr;

    LevelData GetLevelData(std::int32_t level) const;
    DragonData GetDragonData(std::int32_t level) const;
    ArcherData GetArcherData(std::int32_t level) const;

    // The rows that stand in for a missing one.
    static LevelData DefaultLevelRow(std::int32_t level);
    static DragonData DefaultDragonRow(std::int32_t level);
    static ArcherData DefaultArcherRow(std::int32_t level);

    const char* ClassName() const override { return "DataManager"; }
    void Awake() override;
};

}  // namespace game
