#pragma once
// The scenery sets: one per environment number, shown in turn every ten won
// levels. Each has a ground, a sky behind the battlefield, a few props of
// its own along the sides and its own board grid.
// Props stand clear of the board and the enemy's field (|x| >= 5), so they
// never hide a unit; none has a collider.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "game/units/Visual.h"

namespace content {

// One primitive of a prop, placed in the environment's space.
struct PropPart {
    game::VisualShape shape;
    engine::Color color;
    engine::Vector3 size;
    engine::Vector3 at;
    engine::Vector3 euler;
};

struct EnvironmentLook {
    std::string name;
    engine::Color ground;
    engine::Color props;
    engine::Color grid;
    engine::Color sky;
    std::vector<PropPart> parts;  // the props, then the sky backdrop
};

const std::vector<EnvironmentLook>& EnvironmentLooks();

}  // namespace content
