/*
 * Checks LocalToWorldMatrix and the matrix inverse against Transform, whose own point and
 * direction results serve as the reference. A parent and child are placed from a table, and a few
 * probe points are sent through both routes.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Matrix4x4.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct Placement {
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
};

// The matrix must agree with Transform's own arithmetic, which game code uses, for nested objects.
TEST(MatrixTest, LocalToWorldAgreesWithTransformPointAndInverts) {
    // A row holds the parent's placement, then the child's. They run from no rotation to nested
    // turns with uneven scale and a mirrored parent.
    const Placement cases[][2] = {
        {{{1, 2, 3}, {0, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}},
        {{{0, 0, 0}, {0, 90, 0}, {1, 1, 1}}, {{1, 0, 0}, {0, 0, 0}, {1, 1, 1}}},
        {{{-2, 1, 5}, {30, 45, 60}, {2, 2, 2}}, {{0.5f, -1, 2}, {10, -20, 5}, {1, 3, 0.5f}}},
        {{{0, 0, 0}, {0, 180, 0}, {-1, 1, 1}}, {{1, 2, 3}, {90, 0, 0}, {1, 1, 2}}},
    };
    const Vec3 probes[] = {{0, 0, 0}, {1, 0, 0}, {0.3f, -2, 4}, {-1, -1, -1}};
    for (const auto& c : cases) {
        World world;
        auto& parent = GameObject::Create("P");
        parent.transform().SetLocalPosition(c[0].position);
        parent.transform().SetLocalEulerAngles(c[0].euler);
        parent.transform().SetLocalScale(c[0].scale);
        auto& child = GameObject::Create("C", &parent.transform());
        child.transform().SetLocalPosition(c[1].position);
        child.transform().SetLocalEulerAngles(c[1].euler);
        child.transform().SetLocalScale(c[1].scale);
        const Matrix4x4 m = LocalToWorldMatrix(child.transform());
        const Matrix4x4 inv = m.Inverse();
        for (const Vec3 p : probes) {
            ExpectNear(m.MultiplyPoint3x4(p), child.transform().TransformPoint(p));
            ExpectNear(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
        }
        // MultiplyVector leaves the translation out but keeps the scale, so the result is brought
        // to unit length before it is compared with forward.
        ExpectNear(m.MultiplyVector({0, 0, 1}).Normalized(), child.transform().forward());
    }
}

TEST(MatrixTest, SingularInverseIsZeroNotGarbage) {
    // Scaling y by 0 flattens space, so the lost height can't be recovered. Inverse answers with
    // zeros, where dividing by the determinant would give infinities or NaN.
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    const Matrix4x4 inv = flat.Inverse();
    for (const auto& row : inv.m)
        for (float v : row) EXPECT_EQ(v, 0.0f);
}

}  // namespace
