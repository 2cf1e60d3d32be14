#pragma once
// Column-major 4x4 matrix for the renderer (the layout OpenGL reads).
// The engine's space is left-handed (+z forward, y up); view space keeps
// that, so the projection maps +z into the screen without a flip.
#include <array>
#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace render {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }
    float At(int row, int col) const { return m[static_cast<std::size_t>(col * 4 + row)]; }

    static Mat4 Identity() { return {}; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                float s = 0.0f;
                for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, col);
                r.At(row, col) = s;
            }
        }
        return r;
    }

    engine::Vector3 TransformPoint(const engine::Vector3& p) const {
        return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
                At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
                At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
    }
    // x, y, z, w of the homogeneous product (for projections).
    std::array<float, 4> Transform4(const engine::Vector3& p) const {
        std::array<float, 4> out{};
        for (int row = 0; row < 4; ++row)
            out[static_cast<std::size_t>(row)] = At(row, 0) * p.x + At(row, 1) * p.y + At(row, 2) * p.z + At(row, 3);
        return out;
    }

    // Translation * rotation * scale.
    static Mat4 Trs(const engine::Vector3& t, const engine::Quaternion& q, const engine::Vector3& s) {
        Mat4 r;
        const engine::Vector3 cx = q * engine::Vector3{1, 0, 0};
        const engine::Vector3 cy = q * engine::Vector3{0, 1, 0};
        const engine::Vector3 cz = q * engine::Vector3{0, 0, 1};
        r.At(0, 0) = cx.x * s.x; r.At(1, 0) = cx.y * s.x; r.At(2, 0) = cx.z * s.x;
        r.At(0, 1) = cy.x * s.y; r.At(1, 1) = cy.y * s.y; r.At(2, 1) = cy.z * s.y;
        r.At(0, 2) = cz.x * s.z; r.At(1, 2) = cz.y * s.z; r.At(2, 2) = cz.z * s.z;
        r.At(0, 3) = t.x; r.At(1, 3) = t.y; r.At(2, 3) = t.z;
        return r;
    }

    // The inverse of a camera's placement (rotation and position, no scale).
    static Mat4 View(const engine::Vector3& eye, const engine::Quaternion& rotation) {
        const engine::Quaternion inv = rotation.Inverse();
        const engine::Vector3 t = inv * (-eye);
        return Trs(t, inv, engine::Vector3::One());
    }

    // Perspective with the frustum's half extents at depth 1.
    static Mat4 Perspective(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
        Mat4 r;
        r.m.fill(0.0f);
        r.At(0, 0) = 1.0f / halfWidth;
        r.At(1, 1) = 1.0f / halfHeight;
        r.At(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
        r.At(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
        r.At(3, 2) = 1.0f;
        return r;
    }
};

}  // namespace render
