#pragma once
// A 2D affine map (rotation, scale, translation) for UI geometry:
// p' = (a x + c y + tx, b x + d y + ty).
#include <cmath>

#include "engine/core/Vector2.h"

namespace render {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    engine::Vector2 Apply(const engine::Vector2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after `o` (o first).
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
                b * o.tx + d * o.ty + ty};
    }
    // Counter-clockwise by `degrees` about `centre` (y up).
    static Affine2 RotationAbout(float degrees, const engine::Vector2& centre) {
        const float r = degrees * 3.14159265358979323846f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        Affine2 m{cs, sn, -sn, cs, 0, 0};
        m.tx = centre.x - (cs * centre.x - sn * centre.y);
        m.ty = centre.y - (sn * centre.x + cs * centre.y);
        return m;
    }
    bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

}  // namespace render
