/*
 * Plain value types for vectors, colours, rotations and rectangles. Rotations build on each other:
 * the quaternion product chains turns, Euler uses it to combine three single-axis turns, and
 * EulerAngles reads the angles back. Angles are degrees at the interface and radians inside.
 * Rotating a vector and Inverse expect a quaternion of unit length, which Euler and Slerp produce.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    // Compares the floats exactly, so two calculations of the same point may differ by rounding.
    constexpr bool operator==(const Vec3&) const = default;
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vec3 Normalized() const {
        const float m = Magnitude();
        // A vector too short to have a usable direction gives zero instead of a division by almost
        // nothing; (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
        return m > 1e-12f ? *this / m : Vec3{};
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // t isn't clamped: from 0 to 10, a t of 1.5 gives 15.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

// Colours are linear floats 0..1; textures store them as RGBA8.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    // q and -q describe the same rotation but compare unequal.
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    // The right-hand rotation is applied first, so swapping the operands generally changes the
    // result.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }

    constexpr Vec3 operator*(Vec3 v) const {
        const Vec3 u{x, y, z};
        // Gives the same result as q * v * inverse(q) with two cross products. For 90 degrees
        // about z, z and w are about 0.707; v = (1, 0, 0) gives t = (0, 1.414, 0), and the sum is
        // (1, 0, 0) + (0, 1, 0) + (-1, 0, 0) = (0, 1, 0).
        const Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }

    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

    // Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
    static Quaternion Euler(Vec3 degrees) {
        // A quaternion holds the sine and cosine of half the angle, hence the 0.5.
        const float hx = degrees.x * kDeg2Rad * 0.5f, hy = degrees.y * kDeg2Rad * 0.5f,
                    hz = degrees.z * kDeg2Rad * 0.5f;
        const Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
        const Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
        const Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
        return qy * qx * qz;
    }

    Vec3 EulerAngles() const {
        // Inverse of Euler() above; angles normalised to [0, 360).
        const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
        float ax, ay, az;
        // From about 89.2 degrees up or down, the y and z turns act about nearly the same axis and
        // can't be told apart. x is then set to exactly 90 or -90, z to 0, and y takes the whole
        // remaining turn.
        if (std::fabs(sinX) > 0.9999f) {
            ax = std::copysign(kPi / 2, sinX);
            ay = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * -1.0f;
            az = 0;
        } else {
            ax = std::asin(sinX);
            ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
            az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
        }
        auto wrap = [](float radians) {
            // fmod keeps the sign, so -90 stays -90 and then becomes 270.
            float d = std::fmod(radians * kRad2Deg, 360.0f);
            if (d < 0) d += 360.0f;
            return d;
        };
        return {wrap(ax), wrap(ay), wrap(az)};
    }

    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        // Negating b keeps its rotation but makes the blend take the shorter way round.
        if (cosom < 0) {
            cosom = -cosom;
            b = {-b.x, -b.y, -b.z, -b.w};
        }
        float s0 = 1 - t, s1 = t;
        // For nearly equal rotations sinom is close to 0 and the division would blow up, so the
        // linear weights stay. Otherwise, with omega at 45 degrees and t = 0.5, both weights are
        // 0.383 / 0.707, about 0.541.
        if (1 - cosom > 1e-6f) {
            const float omega = std::acos(cosom), sinom = std::sin(omega);
            s0 = std::sin((1 - t) * omega) / sinom;
            s1 = std::sin(t * omega) / sinom;
        }
        Quaternion r{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w};
        // The linear weights leave the result slightly short, so it is brought back to unit
        // length.
        const float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
        return {r.x / n, r.y / n, r.z / n, r.w / n};
    }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
    constexpr bool Contains(Vec2 p) const {
        // All four edges count as inside, so a point on the border between two adjoining
        // rectangles belongs to both.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace engine
