#pragma once
// Procedural low-poly models and rag-dolls of the units, described as data:
// each model is a table of primitive parts (shape, paint, size, place, turn,
// the motion that moves it, the first level that shows it). Dragons have a
// body, neck, head with horns and jaw, wings, tail and legs; archers a body,
// head, hood, a bow with its string and arrow, a quiver and arms. Higher
// levels add detail (horns, spikes, claws, pads, cape, plume); the row's
// scale makes them bigger. The body's colour runs with the level from green
// through blue and purple to red; the rare units wear a royal colour trimmed
// in gold. Headless they are nodes with Visual data.
#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Template.h"

namespace content {

engine::Color LevelColor(std::int32_t level, bool rare);
// The name of a unit's model (its template, and the root node it builds).
std::string DragonModelName(std::int32_t level);
std::string ArcherModelName(std::int32_t level);
engine::Template DragonModel(std::int32_t level, bool rare);
engine::Template DragonRagDoll(std::int32_t level, bool rare);
engine::Template ArcherModel(std::int32_t level, bool rare);
engine::Template ArcherRagDoll(std::int32_t level, bool rare);

}  // namespace content
