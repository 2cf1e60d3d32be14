#pragma once
// The scenery sets: one per environment number, shown in turn every ten won
// levels. Each has a ground, a few props and its own board grid.
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace content {

struct EnvironmentLook {
    std::string name;
    engine::Color ground;
    engine::Color props;
    engine::Color grid;
};

const std::vector<EnvironmentLook>& EnvironmentLooks();

}  // namespace content
