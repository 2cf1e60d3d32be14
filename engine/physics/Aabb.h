#pragma once
// Axis-aligned world bounds: what the broad phase sorts and sweeps.
#include "engine/core/Vector3.h"

namespace engine {

struct Aabb {
    Vector3 min;
    Vector3 max;

    // Closed intervals: boxes that only touch overlap.
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

}  // namespace engine
