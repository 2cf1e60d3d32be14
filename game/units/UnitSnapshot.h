#pragma once
// The scenario runner's view of the units: the "units" snapshot section
// ({player: the squad node's unit children in child order, enemy: the
// enemy's living dragons then archers}; each unit's `opponent` is the index
// of its target in the other side's list, or null) and the point names
// "dragon-slot:N" / "archer-slot:N" (world position of board slot N).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Vector3.h"

namespace game {

nlohmann::ordered_json DescribeUnits();
// Slot N of the dragon or archer side, from the text after the prefix.
std::optional<engine::Vector3> SlotPoint(bool dragonSide, const std::string& argument);
void RegisterUnitSnapshot();

}  // namespace game
