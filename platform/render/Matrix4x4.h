#pragma once

#include "platform/engine/Math.h"

namespace engine {

class Transform;

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

// A 4x4 matrix of row-major elements m[row][column] that multiplies column vectors: the point p maps to
// M * (p, 1). Composition reads right to left, as in T * R * S.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static constexpr Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Translate(Vec3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vec3 s);
    static Matrix4x4 TRS(Vec3 t, Quaternion q, Vec3 s);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vec4 operator*(Vec4 v) const;

    // A point with the projective divide (w 0 gives the undivided result).
    Vec3 MultiplyPoint(Vec3 p) const;
    // A point of an affine matrix: the last row is ignored.
    Vec3 MultiplyPoint3x4(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    // A direction: the translation is ignored.
    Vec3 MultiplyVector(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }

    // The general inverse; a singular matrix gives the zero matrix.
    Matrix4x4 Inverse() const;
    float Determinant() const;
    Vec3 GetColumn3(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
};

// The matrix that Transform::TransformPoint applies: world position, world rotation, lossy scale.
Matrix4x4 LocalToWorldMatrix(const Transform& transform);

}  // namespace engine
