/*
 * Converts between the engine's Euler degrees, axis-angle pairs, look directions and quaternions.
 * Euler() composes three AngleAxis() turns and EulerAngles() undoes that product by rotating the
 * three basis vectors and reading angles off the results, so the multiplication order in one fixes
 * the formulas in the other.
 */
#include "engine/core/Quaternion.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// fmod keeps the sign of its input, so -450 becomes -90 and then 270.
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // Snap values that round to 360 back to 0 so a zero rotation reads as 0.
    if (r >= 359.9999f) r = 0.0f;
    return r;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = axis.Normalized();
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(const Vector3& d) {
    const Quaternion qx = AngleAxis(d.x, Vector3::Right());
    const Quaternion qy = AngleAxis(d.y, Vector3::Up());
    const Quaternion qz = AngleAxis(d.z, Vector3::Forward());
    return (qy * qx * qz).Normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    Vector3 f = forwardIn.Normalized();
    if (f.SqrMagnitude() < 1e-12f) return Identity();
    // The cross product is near zero when up is parallel to the view direction or has no length;
    // both cases take the fallback below.
    Vector3 r = Vector3::Cross(upIn, f);
    if (r.SqrMagnitude() < 1e-12f) {
        // Looking straight along `up`: any right axis will do; pick a stable one.
        r = Vector3::Cross(Vector3::Forward(), f);
        // Reached when the view direction itself lies along z, where the first fallback vanishes
        // too.
        if (r.SqrMagnitude() < 1e-12f) r = Vector3::Right();
    }
    r = r.Normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f -> quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    Quaternion q;
    const float trace = m00 + m11 + m22;
    // Each branch divides by a component known to be large, which keeps s away from zero. A half
    // turn about y has diagonal -1, 1, -1 and trace -1, so the m11 branch runs with s = 4 and
    // gives y = 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    const Vector3 f = *this * Vector3::Forward();
    const Vector3 u = *this * Vector3::Up();
    const Vector3 r = *this * Vector3::Right();
    // Rounding can push the value just past 1, where asin would return NaN.
    const float sx = Clamp(-f.y, -1.0f, 1.0f);
    const float ax = std::asin(sx);
    float ay, az;
    if (std::fabs(sx) < 0.9999f) {
        ay = std::atan2(f.x, f.z);
        az = std::atan2(r.y, u.y);
    } else {
        // Gimbal lock: fold z into y.
        ay = std::atan2(-r.z, r.x);
        // With x at 90 degrees up or down, y and z turn about the same line, so only their
        // combination can be recovered.
        az = 0.0f;
    }
    return {Wrap360(ax * kRadToDeg), Wrap360(ay * kRadToDeg), Wrap360(az * kRadToDeg)};
}

}  // namespace engine
