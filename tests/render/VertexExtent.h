#pragma once
// The bounding box of 2D vertices (glyph and icon quads), for layout checks.
#include <algorithm>
#include <vector>

#include "render/RenderFrame.h"

namespace rendertest {

struct Extent {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

inline Extent Measure(const std::vector<render::ScreenVertex>& v) {
    Extent e;
    for (const auto& p : v) {
        e.minX = std::min(e.minX, p.x), e.maxX = std::max(e.maxX, p.x);
        e.minY = std::min(e.minY, p.y), e.maxY = std::max(e.maxY, p.y);
    }
    return e;
}

}  // namespace rendertest
