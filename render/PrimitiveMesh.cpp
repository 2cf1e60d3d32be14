#include "render/PrimitiveMesh.h"

#include <cmath>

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
    for (int rr = 0; rr < rows; ++rr) {
        const bool back = capsule && rr > rings / 2;
        const int r = back ? rr - 1 : rr;
        const float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);  // 0 at +z
        const float cz = std::cos(phi), sz = std::sin(phi);
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float nx = sz * std::cos(theta), ny = sz * std::sin(theta), nz = cz;
            float z = 0.5f * nz;
            if (capsule) z = (z + (back ? -0.5f : 0.5f) * stretch) * zScale;
            m.vertices.push_back({0.5f * nx, 0.5f * ny, z, nx, ny, nz});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<std::uint16_t>(r * row + s);
            const auto b = static_cast<std::uint16_t>(a + row);
            m.indices.insert(m.indices.end(), {a, b, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 1), b,
                                               static_cast<std::uint16_t>(b + 1)});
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
}  // namespace

MeshData BuildPrimitive(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Box: return Box();
        // Low-poly on purpose: the models are many small parts, and the
        // vertex work of a software rasteriser grows with every instance.
        case PrimitiveKind::Sphere: return Sphere(6, 12, 0.0f);
        case PrimitiveKind::Capsule: return Sphere(8, 12, 1.0f);
        case PrimitiveKind::Cone: return Cone(12);
        case PrimitiveKind::Plane: return Plane();
        // The outline of the squashed low-poly sphere it stands in for.
        case PrimitiveKind::Disc: return Disc(12);
    }
    return Box();
}

}  // namespace render
