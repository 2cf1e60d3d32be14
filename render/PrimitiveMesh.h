#pragma once
// Triangle meshes of the primitive kinds, built once on the CPU: positions
// and normals, indexed. Each fits the unit box -0.5..0.5 so an instance's
// size is its scale.
#include <cstdint>
#include <vector>

#include "render/RenderFrame.h"

namespace render {

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

// Full detail, or fewer rings and segments for a part that covers only a few
// pixels on screen (round kinds only; the others have one detail).
enum class MeshDetail { Full, Low };
constexpr int kMeshDetailCount = 2;
bool HasLowDetail(PrimitiveKind kind);

MeshData BuildPrimitive(PrimitiveKind kind, MeshDetail detail = MeshDetail::Full);

}  // namespace render
