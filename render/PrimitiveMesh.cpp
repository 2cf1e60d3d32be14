#include "render/PrimitiveMesh.h"

#include <array>
#include <cmath>
#include <map>

namespace render {
namespace {
constexpr float kPi = 3.14159265358979323846f;

void Quad(MeshData& m, MeshVertex a, MeshVertex b, MeshVertex c, MeshVertex d) {
    const auto base = static_cast<std::uint16_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.indices.insert(m.indices.end(), {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
                                       base, static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)});
}

MeshData Box() {
    MeshData m;
    // Each face: normal n, two in-plane axes u and v.
    const float faces[6][9] = {{1, 0, 0, 0, 1, 0, 0, 0, 1},  {-1, 0, 0, 0, 0, 1, 0, 1, 0}, {0, 1, 0, 0, 0, 1, 1, 0, 0},
                               {0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 0, 0, 1, 0},  {0, 0, -1, 0, 1, 0, 1, 0, 0}};
    for (const auto& f : faces) {
        auto corner = [&](float su, float sv) {
            return MeshVertex{0.5f * (f[0] + su * f[3] + sv * f[6]), 0.5f * (f[1] + su * f[4] + sv * f[7]),
                              0.5f * (f[2] + su * f[5] + sv * f[8]), f[0], f[1], f[2]};
        };
        Quad(m, corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
    }
    return m;
}

// A latitude/longitude sphere of radius 0.5. For the capsule (stretch > 0)
// the equator ring is doubled and the two hemispheres pulled apart along z
// by `stretch`, the cylinder between them; the whole shape is then squeezed
// back into the unit box. `rings` must be even.
MeshData Sphere(int rings, int segments, float stretch) {
    MeshData m;
    const bool capsule = stretch > 0;
    const float zScale = 1.0f / (1.0f + stretch);
    const int rows = capsule ? rings + 2 : rings + 1;
    // Each ring's vertices once: the seam's last column is its first, and a
    // pole is one vertex (its ring has no width). Fewer vertices to shade,
    // the same surface.
    std::vector<int> ringStart;
    for (int rr = 0; rr < rows; ++rr) {
        const bool back = capsule && rr > rings / 2;
        const int r = back ? rr - 1 : rr;
        const float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);  // 0 at +z
        const float cz = std::cos(phi), sz = std::sin(phi);
        ringStart.push_back(static_cast<int>(m.vertices.size()));
        const bool pole = rr == 0 || rr == rows - 1;
        for (int s = 0; s < (pole ? 1 : segments); ++s) {
            const float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float nx = pole ? 0.0f : sz * std::cos(theta), ny = pole ? 0.0f : sz * std::sin(theta), nz = pole ? (rr == 0 ? 1.0f : -1.0f) : cz;
            float z = 0.5f * nz;
            if (capsule) z = (z + (back ? -0.5f : 0.5f) * stretch) * zScale;
            m.vertices.push_back({0.5f * nx, 0.5f * ny, z, nx, ny, nz});
        }
    }
    auto at = [&](int rr, int s) {
        const bool pole = rr == 0 || rr == rows - 1;
        return static_cast<std::uint16_t>(ringStart[static_cast<std::size_t>(rr)] + (pole ? 0 : s % segments));
    };
    // Two triangles a quad, but one at each pole: the other would have two
    // corners on the pole and cover nothing, yet cost a software
    // rasteriser its vertex and set-up work all the same.
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            if (r > 0) m.indices.insert(m.indices.end(), {at(r, s), at(r + 1, s), at(r, s + 1)});
            if (r + 2 < rows) m.indices.insert(m.indices.end(), {at(r, s + 1), at(r + 1, s), at(r + 1, s + 1)});
        }
    }
    return m;
}

MeshData Cone(int segments) {
    MeshData m;
    const float slope = 0.5f;  // radius 0.5 over height 1
    for (int s = 0; s < segments; ++s) {
        const float t0 = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float t1 = 2.0f * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        const float tm = (t0 + t1) * 0.5f;
        const float inv = 1.0f / std::sqrt(1.0f + slope * slope);
        auto side = [&](float t) { return MeshVertex{0.5f * std::cos(t), -0.5f, 0.5f * std::sin(t), std::cos(t) * inv, slope * inv, std::sin(t) * inv}; };
        const auto base = static_cast<std::uint16_t>(m.vertices.size());
        m.vertices.push_back(side(t0));
        m.vertices.push_back(side(t1));
        m.vertices.push_back({0.0f, 0.5f, 0.0f, std::cos(tm) * inv, slope * inv, std::sin(tm) * inv});
        m.vertices.push_back({0.5f * std::cos(t0), -0.5f, 0.5f * std::sin(t0), 0, -1, 0});
        m.vertices.push_back({0.5f * std::cos(t1), -0.5f, 0.5f * std::sin(t1), 0, -1, 0});
        m.vertices.push_back({0.0f, -0.5f, 0.0f, 0, -1, 0});
        // Counter-clockwise seen from outside: the side, then the base.
        for (int i : {1, 0, 2, 3, 4, 5}) m.indices.push_back(static_cast<std::uint16_t>(base + i));
    }
    return m;
}

// Radius 0.5, a corner on +z, facing up; a fan about its centre.
MeshData Disc(int corners) {
    MeshData m;
    m.vertices.push_back({0.0f, 0.0f, 0.0f, 0, 1, 0});
    for (int i = 0; i < corners; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(corners);
        m.vertices.push_back({0.5f * std::sin(a), 0.0f, 0.5f * std::cos(a), 0, 1, 0});
    }
    for (int i = 0; i < corners; ++i) {
        // Counter-clockwise seen from above: the centre, this corner, the next.
        const auto here = static_cast<std::uint16_t>(1 + i);
        const auto next = static_cast<std::uint16_t>(1 + (i + 1) % corners);
        m.indices.insert(m.indices.end(), {0, here, next});
    }
    return m;
}

MeshData Plane() {
    MeshData m;
    Quad(m, {-0.5f, 0, -0.5f, 0, 1, 0}, {-0.5f, 0, 0.5f, 0, 1, 0}, {0.5f, 0, 0.5f, 0, 1, 0}, {0.5f, 0, -0.5f, 0, 1, 0});
    return m;
}
// Vertices equal in position and normal become one, so that the vertex
// stage shades each corner once however many triangles share it.
MeshData Weld(MeshData in) {
    MeshData out;
    std::map<std::array<float, 6>, std::uint16_t> seen;
    for (const std::uint16_t i : in.indices) {
        const MeshVertex& v = in.vertices[i];
        const auto [at, added] = seen.try_emplace({v.px, v.py, v.pz, v.nx, v.ny, v.nz}, static_cast<std::uint16_t>(out.vertices.size()));
        if (added) out.vertices.push_back(v);
        out.indices.push_back(at->second);
    }
    return out;
}

MeshData Build(PrimitiveKind kind, MeshDetail detail) {
    if (detail == MeshDetail::Low && HasLowDetail(kind)) {
        switch (kind) {
            case PrimitiveKind::Sphere: return Sphere(4, 8, 0.0f);
            case PrimitiveKind::Capsule: return Sphere(4, 8, 1.0f);
            case PrimitiveKind::Cone: return Cone(8);
            default: break;
        }
    }
    switch (kind) {
        case PrimitiveKind::Box: return Box();
        // Low-poly on purpose: the models are many small parts, and the
        // vertex work of a software rasteriser grows with every instance.
        case PrimitiveKind::Sphere: return Sphere(6, 12, 0.0f);
        case PrimitiveKind::Capsule: return Sphere(6, 12, 1.0f);
        case PrimitiveKind::Cone: return Cone(12);
        case PrimitiveKind::Plane: return Plane();
        // The outline of the squashed low-poly sphere it stands in for.
        case PrimitiveKind::Disc: return Disc(12);
    }
    return Box();
}
}  // namespace

bool HasLowDetail(PrimitiveKind kind) {
    return kind == PrimitiveKind::Sphere || kind == PrimitiveKind::Capsule || kind == PrimitiveKind::Cone;
}

MeshData BuildPrimitive(PrimitiveKind kind, MeshDetail detail) { return Weld(Build(kind, detail)); }

}  // namespace render
