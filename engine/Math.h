// Small value types shared by the whole game: vectors, quaternions, colours, rectangles.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
// The inverse factor of kDeg2Rad: multiplying kPi by it gives about 180.
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Defaulted comparison is exact, with no tolerance, so results that differ by rounding are
    // unequal, and a NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands on the plane z = 0.
    // The way back drops z and has to be asked for with xy().
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // A zero s is not checked: components become infinite or NaN, so test length() before dividing
    // by it to normalize.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
};

// Multiplies component by component: (1, 2, 3) and (2, 2, 2) give (2, 4, 6).
inline Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// t is not clamped, so values outside 0 to 1 extrapolate: lerp(0, 10, 1.5) is 15.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rotation as a unit quaternion. Euler angles are degrees applied in the order Z, X, Y
// (the usual game-engine convention), so a rotation about z alone is a plain 2-D turn.
struct Quat {
    // The defaults form the identity rotation, which is why identity() can return {}.
    float x = 0, y = 0, z = 0, w = 1;
    static Quat identity() { return {}; }
    static Quat axisAngle(Vec3 axis, float degrees);
    static Quat euler(Vec3 degrees);
    static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
    Vec3 eulerAngles() const;  // degrees, each in [0, 360)
    Quat operator*(const Quat& o) const;
    Vec3 rotate(Vec3 v) const;
    // Negating the vector part inverts the rotation only while the quaternion has unit length;
    // nothing here normalizes it first.
    Quat inverse() const { return {-x, -y, -z, w}; }
    static Quat slerp(Quat a, Quat b, float t);  // the shortest way
    // Compares components, not rotations: q and its negation turn a vector the same way but are
    // unequal.
    bool operator==(const Quat&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Transparent black, so blending from it also changes the colour: halfway to white is (0.5,
    // 0.5, 0.5, 0.5). For a fade that keeps its colour, start from withAlpha(0).
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static Color lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // "#RRGGBB" or "#RRGGBBAA"; false when the text is not such a colour.
    static bool parseHex(const char* text, Color& out);
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // All four edges count as inside: a Rect of 0, 0, 10, 10 contains (10, 10), and rectangles
    // sharing an edge both contain its points. A negative w or h contains nothing.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// 4x4 column-major affine matrix for the transform hierarchy.
struct Mat4 {
    // Starts as the identity. Column-major storage puts row r, column c at m[c * 4 + r].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformVector(Vec3 v) const;
    Mat4 inverse() const;
};

}  // namespace engine
