/*
 * Finds balancing rows by scanning the asset's tables from the front. An unset asset and an
 * unmatched level number end in the same default row, so callers get no sign that a row was
 * missing.
 */
#include "game/level/DataManager.h"

namespace game {

engine::Ref<DataManager> DataManager::instance;

void DataManager::Awake() { instance = engine::Ref<DataManager>(this); }

LevelData DataManager::GetLevelData(std::int32_t level) const {
    if (gameData_SO) {
        for (const LevelData& row : gameData_SO->levelDataArr) {
            if (row.levelNumber == level) return row;
        }
    }
    return DefaultLevelRow(level);
}

DragonData DataManager::GetDragonData(std::int32_t level) const {
    if (gameData_SO) {
        for (const DragonData& row : gameData_SO->dragonDataArr) {
            if (row.levelNumber == level) return row;
        }
    }
    return DefaultDragonRow(level);
}

ArcherData DataManager::GetArcherData(std::int32_t level) const {
    if (gameData_SO) {
        for (const ArcherData& row : gameData_SO->archerDataArr) {
            if (row.levelNumber == level) return row;
        }
    }
    return DefaultArcherRow(level);
}

// The values go in by position and so depend on the order in which LevelData takes them.
LevelData DataManager::DefaultLevelRow(std::int32_t level) { return LevelData{level, 1, 1, 1.5f}; }

// Fields not set here keep the struct's initial values, so scale, height and collider sizes are 0.
DragonData DataManager::DefaultDragonRow(std::int32_t level) {
    DragonData row;
    row.levelNumber = level;
    row.attackPower = 2;
    row.health = 5;
    return row;
}

ArcherData DataManager::DefaultArcherRow(std::int32_t level) {
    ArcherData row;
    row.levelNumber = level;
    row.attackPower = 2;
    row.health = 5;
    return row;
}

}  // namespace game
