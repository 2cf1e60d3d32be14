#include <gtest/gtest.h>

#include "engine/core/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(QuaternionMath, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0},    {0, 180, 0},  {45, 0, 0},   {0, 90, 0},    {10, 20, 30},
                             {350, 10, 5}, {30, 270, 0}, {0, 0, 90},   {60, 135, 200}};
    for (const Vector3& e : cases) {
        const Vector3 back = Quaternion::Euler(e).EulerAngles();
        // Different angle triples can name one rotation; compare what they do.
        const Quaternion a = Quaternion::Euler(e), b = Quaternion::Euler(back);
        ExpectNear(a * Vector3::Forward(), b * Vector3::Forward());
        ExpectNear(a * Vector3::Up(), b * Vector3::Up());
    }
    ExpectNear(Quaternion::Euler({10, 20, 30}).EulerAngles(), {10, 20, 30});
}

TEST(QuaternionMath, RotationOrderIsZThenXThenY) {
    // y 90 turns forward (+z) to right (+x); x 90 tips forward down to -y.
    ExpectNear(Quaternion::Euler({0, 90, 0}) * Vector3::Forward(), {1, 0, 0});
    ExpectNear(Quaternion::Euler({90, 0, 0}) * Vector3::Forward(), {0, -1, 0});
    // z first: roll does not move the forward axis, so x then y decide it.
    ExpectNear(Quaternion::Euler({90, 90, 45}) * Vector3::Forward(), {0, -1, 0});
    ExpectNear(Quaternion::Euler({0, 90, 90}) * Vector3::Up(), {0, 0, 1});
}

TEST(QuaternionMath, LookRotationFacesTheDirection) {
    const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0, -1, 0.001f}};
    for (const Vector3& d : dirs) {
        ExpectNear(Quaternion::LookRotation(d) * Vector3::Forward(), d.Normalized());
    }
    EXPECT_EQ(Quaternion::LookRotation({0, 0, 0}), Quaternion::Identity());
}
