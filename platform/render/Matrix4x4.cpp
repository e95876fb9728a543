/*
 * Builds, multiplies and inverts 4 x 4 matrices for column vectors, with the translation in the
 * last column. TRS starts from Rotate and works scale and translation into it; LocalToWorldMatrix
 * feeds it a transform's world values. Determinant and Inverse share one cofactor expansion, done
 * in double and narrowed to float at the end.
 */
#include "platform/render/Matrix4x4.h"

#include "platform/engine/Transform.h"

namespace engine {

Matrix4x4 Matrix4x4::Translate(Vec3 t) {
    // Sets just the last column and counts on a default matrix being the identity, as Scale does
    // for its diagonal.
    Matrix4x4 r;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

// q must have length 1, or the result is no pure rotation. A quarter turn about z, (0, 0, 0.707,
// 0.707), gives m[0][0] = 0 and m[1][0] = 1, so the x axis lands on y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r;
    r.m[0][0] = 1 - 2 * (y * y + z * z);
    r.m[0][1] = 2 * (x * y - w * z);
    r.m[0][2] = 2 * (x * z + w * y);
    r.m[1][0] = 2 * (x * y + w * z);
    r.m[1][1] = 1 - 2 * (x * x + z * z);
    r.m[1][2] = 2 * (y * z - w * x);
    r.m[2][0] = 2 * (x * z - w * y);
    r.m[2][1] = 2 * (y * z + w * x);
    r.m[2][2] = 1 - 2 * (x * x + y * y);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vec3 s) {
    Matrix4x4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vec3 t, Quaternion q, Vec3 s) {
    Matrix4x4 r = Rotate(q);
    // Equals Translate * Rotate * Scale without the two products. Scaling columns, not rows, makes
    // the scale act before the rotation: with a scale of (2, 1, 1) and that quarter turn, (1, 0,
    // 0) goes to (0, 2, 0).
    for (int row = 0; row < 3; ++row) {
        r.m[row][0] *= s.x;
        r.m[row][1] *= s.y;
        r.m[row][2] *= s.z;
    }
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

// The right-hand matrix acts first: (A * B) * v is A * (B * v). Swapping the operands changes the
// result.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
    return r;
}

// A w of 1 takes in the translation column, a w of 0 leaves it out, as directions need.
Vec4 Matrix4x4::operator*(Vec4 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
            m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w};
}

Vec3 Matrix4x4::MultiplyPoint(Vec3 p) const {
    const Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
    // A projection can give a w of 0, which has no finite point, so the undivided values come
    // back. A matrix whose last row is 0, 0, 0, 1 gives w = 1, and the division changes nothing.
    if (r.w == 0) return {r.x, r.y, r.z};
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

namespace {

// Cofactor expansion in double, so near-singular transforms (tiny scales) keep their precision.
struct Cofactors {
    // The transposed cofactors, not yet divided by det.
    double inv[16];
    double det;
};

Cofactors Expand(const float (&a)[4][4]) {
    double s[16];
    // Laid out row by row, so s[6] is row 1, column 2; inv uses the same layout.
    for (int i = 0; i < 16; ++i) s[i] = a[i / 4][i % 4];
    Cofactors c{};
    double* inv = c.inv;
    // Each entry is the signed 3 x 3 determinant left after removing one row and column, with the
    // two swapped: inv[4], at row 1, column 0, leaves out row 0 and column 1. The signs alternate
    // like a chessboard.
    inv[0] = s[5] * s[10] * s[15] - s[5] * s[11] * s[14] - s[9] * s[6] * s[15] + s[9] * s[7] * s[14] +
             s[13] * s[6] * s[11] - s[13] * s[7] * s[10];
    inv[4] = -s[4] * s[10] * s[15] + s[4] * s[11] * s[14] + s[8] * s[6] * s[15] - s[8] * s[7] * s[14] -
             s[12] * s[6] * s[11] + s[12] * s[7] * s[10];
    inv[8] = s[4] * s[9] * s[15] - s[4] * s[11] * s[13] - s[8] * s[5] * s[15] + s[8] * s[7] * s[13] +
             s[12] * s[5] * s[11] - s[12] * s[7] * s[9];
    inv[12] = -s[4] * s[9] * s[14] + s[4] * s[10] * s[13] + s[8] * s[5] * s[14] - s[8] * s[6] * s[13] -
              s[12] * s[5] * s[10] + s[12] * s[6] * s[9];
    inv[1] = -s[1] * s[10] * s[15] + s[1] * s[11] * s[14] + s[9] * s[2] * s[15] - s[9] * s[3] * s[14] -
             s[13] * s[2] * s[11] + s[13] * s[3] * s[10];
    inv[5] = s[0] * s[10] * s[15] - s[0] * s[11] * s[14] - s[8] * s[2] * s[15] + s[8] * s[3] * s[14] +
             s[12] * s[2] * s[11] - s[12] * s[3] * s[10];
    inv[9] = -s[0] * s[9] * s[15] + s[0] * s[11] * s[13] + s[8] * s[1] * s[15] - s[8] * s[3] * s[13] -
             s[12] * s[1] * s[11] + s[12] * s[3] * s[9];
    inv[13] = s[0] * s[9] * s[14] - s[0] * s[10] * s[13] - s[8] * s[1] * s[14] + s[8] * s[2] * s[13] +
              s[12] * s[1] * s[10] - s[12] * s[2] * s[9];
    inv[2] = s[1] * s[6] * s[15] - s[1] * s[7] * s[14] - s[5] * s[2] * s[15] + s[5] * s[3] * s[14] +
             s[13] * s[2] * s[7] - s[13] * s[3] * s[6];
    inv[6] = -s[0] * s[6] * s[15] + s[0] * s[7] * s[14] + s[4] * s[2] * s[15] - s[4] * s[3] * s[14] -
             s[12] * s[2] * s[7] + s[12] * s[3] * s[6];
    inv[10] = s[0] * s[5] * s[15] - s[0] * s[7] * s[13] - s[4] * s[1] * s[15] + s[4] * s[3] * s[13] +
              s[12] * s[1] * s[7] - s[12] * s[3] * s[5];
    inv[14] = -s[0] * s[5] * s[14] + s[0] * s[6] * s[13] + s[4] * s[1] * s[14] - s[4] * s[2] * s[13] -
              s[12] * s[1] * s[6] + s[12] * s[2] * s[5];
    inv[3] = -s[1] * s[6] * s[11] + s[1] * s[7] * s[10] + s[5] * s[2] * s[11] - s[5] * s[3] * s[10] -
             s[9] * s[2] * s[7] + s[9] * s[3] * s[6];
    inv[7] = s[0] * s[6] * s[11] - s[0] * s[7] * s[10] - s[4] * s[2] * s[11] + s[4] * s[3] * s[10] +
             s[8] * s[2] * s[7] - s[8] * s[3] * s[6];
    inv[11] = -s[0] * s[5] * s[11] + s[0] * s[7] * s[9] + s[4] * s[1] * s[11] - s[4] * s[3] * s[9] -
              s[8] * s[1] * s[7] + s[8] * s[3] * s[5];
    inv[15] = s[0] * s[5] * s[10] - s[0] * s[6] * s[9] - s[4] * s[1] * s[10] + s[4] * s[2] * s[9] +
              s[8] * s[1] * s[6] - s[8] * s[2] * s[5];
    // Expansion along the first row, which reuses the first column of inv and so has to come after
    // it.
    c.det = s[0] * inv[0] + s[1] * inv[4] + s[2] * inv[8] + s[3] * inv[12];
    return c;
}

}  // namespace

// A tiny determinant can round to 0 here though Inverse, testing the double, still finds an
// inverse: a scale of 1e-20 on all axes has 1e-60, below what a float holds.
float Matrix4x4::Determinant() const {
    return static_cast<float>(Expand(m).det);
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Cofactors c = Expand(m);
    Matrix4x4 r;
    // A scale of 0 on one axis leads here. The zero matrix stands for no inverse and keeps
    // infinities and NaNs out of later products.
    if (c.det == 0) {
        for (auto& row : r.m)
            for (float& v : row) v = 0;
        return r;
    }
    for (int i = 0; i < 16; ++i) r.m[i / 4][i % 4] = static_cast<float>(c.inv[i] / c.det);
    return r;
}

// Needs no walk up the parents, as position, rotation and scale are asked for in world terms;
// Camera::Render places its meshes with it.
Matrix4x4 LocalToWorldMatrix(const Transform& transform) {
    return Matrix4x4::TRS(transform.position(), transform.rotation(), transform.lossyScale());
}

}  // namespace engine
