/*
 * Does component-wise arithmetic on two floats. The operators return new values, except += and -=,
 * which change the left operand and return it for chaining. Converting from a Vector3 drops z and
 * has to be written out; ToVector3 goes back with a z the caller picks.
 */
#pragma once
// Plain 2D vector: screen points, UI anchors, pivots and sizes.
#include <cmath>

#include "engine/core/Vector3.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    explicit constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Half() { return {0.5f, 0.5f}; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // No check for s == 0: the components then become infinite or NaN.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison without tolerance, so results of different calculations may differ by
    // rounding.
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }

    constexpr Vector3 ToVector3(float z = 0.0f) const { return {x, y, z}; }
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // t is not limited to 0..1: from (0, 0) to (10, 20), t = 1.5 gives (15, 30).
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
};

constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

}  // namespace engine
