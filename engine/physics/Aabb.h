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
    // The same answer from all six comparisons at once: for loops whose
    // outcome no branch predictor can guess.
    bool OverlapsNoBranch(const Aabb& o) const {
        return static_cast<bool>(static_cast<int>(min.x <= o.max.x) & static_cast<int>(o.min.x <= max.x) &
                                 static_cast<int>(min.y <= o.max.y) & static_cast<int>(o.min.y <= max.y) &
                                 static_cast<int>(min.z <= o.max.z) & static_cast<int>(o.min.z <= max.z));
    }
};

}  // namespace engine
