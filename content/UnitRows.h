#pragma once
// The authored balancing asset: level prices and the dragon and archer rows.
// Numbers live in UnitRows.cpp as plain tables (see README-content.md).
#include "game/level/GameData_SO.h"

namespace content {

// Built once, on first use; the templates it holds build procedural models.
const game::GameData_SO& GameData();

}  // namespace content
