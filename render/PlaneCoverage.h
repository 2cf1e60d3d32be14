#pragma once
// Whether the opaque planes of a frame (the ground, the sky's backdrop)
// leave no pixel of the framebuffer showing its clear colour, so that the
// colour clear, a write of every pixel, can be left out.
//
// Guarantees: true only when every pixel centre lies at least a pixel
// inside the union of the planes' projected, near- and far-clipped outlines;
// any doubt (too many pieces, a degenerate projection) answers false, and
// the caller clears as before. Assumes the planes are drawn opaque with a
// depth test against a depth cleared to the far value, so each pixel they
// cover is written by them or by something nearer.
//
// Algorithm: each plane's unit square is taken to clip space, clipped to
// the near and far planes, and divided into pixels. The framebuffer's
// rectangle (grown by a pixel) is then taken apart convex piece by convex
// piece: a piece inside a plane's outline (shrunk by a pixel) is covered, a
// piece the outline misses goes on to the next plane, and a piece it
// crosses is split into the parts outside each of its edges.
#include <array>
#include <cstddef>
#include <vector>

#include "render/Mat4.h"
#include "render/RenderFrame.h"

namespace render {

class PlaneCoverage {
public:
    // Gathers the opaque planes of `meshes` seen through `viewProjection`.
    void Collect(const std::vector<MeshInstance>& meshes, const Mat4& viewProjection, int width, int height);
    // Whether they cover the whole framebuffer of the last Collect.
    bool CoversFramebuffer() const;

private:
    struct Point {
        float x, y;
    };
    // A convex outline; clipping adds at most a corner a cut, and a piece
    // that would need more than this answers "not sure".
    struct Polygon {
        static constexpr std::size_t kCapacity = 32;
        std::array<Point, kCapacity> at;
        std::size_t size = 0;
        bool Push(Point p);
    };
    bool Covered(const Polygon& piece, std::size_t from, int& budget) const;

    std::vector<Polygon> outlines;  // kept between frames: no allocation once grown
    std::size_t used = 0;
    int width = 0, height = 0;
};

}  // namespace render
