#pragma once
// Procedural models and rag-dolls of the units: a coloured primitive body
// whose colour runs from green (level 1) through blue and purple to red,
// and gold for the rare levels. Headless they are nodes with Visual data.
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Template.h"

namespace content {

engine::Color LevelColor(std::int32_t level, bool rare);
engine::Template DragonModel(std::int32_t level, bool rare);
engine::Template DragonRagDoll(std::int32_t level, bool rare);
engine::Template ArcherModel(std::int32_t level, bool rare);
engine::Template ArcherRagDoll(std::int32_t level, bool rare);

}  // namespace content
