/*
 * Does the rotation, colour and matrix arithmetic that transforms are built on. Quaternions and
 * matrices both compose right to left, so in a * b the right-hand one acts first. Matrices are
 * stored by column, as m[column * 4 + row], with the translation in m[12] to m[14]. The rotation
 * formulas expect unit quaternions, which axisAngle produces.
 */
#include "Math.h"

#include <cstdio>
#include <cstring>

namespace engine {

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    float len = axis.length();
    if (len == 0) return {};
    axis = axis / len;
    // Quaternions hold the half angle: 90 degrees about Y uses 45 and gives about {0, 0.707, 0,
    // 0.707}.
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Z first, then X, then Y: q = qy * qx * qz.
Quat Quat::euler(Vec3 d) {
    return axisAngle({0, 1, 0}, d.y) * axisAngle({1, 0, 0}, d.x) * axisAngle({0, 0, 1}, d.z);
}

Vec3 Quat::rotate(Vec3 v) const {
    // v' = q v q^-1, expanded.
    Vec3 u{x, y, z};
    auto cross = [](Vec3 a, Vec3 b) { return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; };
    // For a quarter turn about Y and v = (0, 0, 1), t is (1.414, 0, 0); t * w adds (1, 0, 0) and
    // cross(u, t) takes the Z away, leaving (1, 0, 0).
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

static float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 lands on or just below 360 and is reported as 0.
    if (a >= 360.0f - 1e-4f) a = 0;
    return a;
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): rotation matrix R = Ry * Rx * Rz.
    float m12 = 2 * (y * z - w * x);  // row 1 col 2 (0-based) of R
    float sx = -m12;
    // Rounding can push the sine just past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float ax = std::asin(sx);
    float ay, az;
    if (std::fabs(sx) < 0.9999f) {
        float m02 = 2 * (x * z + w * y);
        float m22 = 1 - 2 * (x * x + y * y);
        float m10 = 2 * (x * y + w * z);
        float m11 = 1 - 2 * (x * x + z * z);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        float m01 = 2 * (x * y - w * z);
        float m00 = 1 - 2 * (y * y + z * z);
        // Near X = 90 or -90 degrees, Y and Z turn about the same axis, so Y is set to 0 and Z
        // takes up both: euler(90, 30, 0) reads back as about (90, 0, 330).
        ay = 0;
        az = std::atan2(-m01, m00);
    }
    return {wrap360(ax * kRad2Deg), wrap360(ay * kRad2Deg), wrap360(az * kRad2Deg)};
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (d < 0) {
        // q and -q are the same rotation; flipping the sign takes the shorter way.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        // Almost equal rotations make the sine below nearly 0, so they are blended in a straight
        // line and brought back to unit length.
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        float n = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
        return {r.x / n, r.y / n, r.z / n, r.w / n};
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

bool Color::parseHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha stays 255 when only six digits are given, so "#FF8000" is opaque.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[1 + i * 2 + static_cast<size_t>(k)];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            byte = byte * 16 + static_cast<unsigned>(d);
        }
        v[i] = byte;
    }
    // Written only once the whole text is accepted, so a failure leaves out unchanged.
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // column 0
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = v;
        }
    return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::transformVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::inverse() const {
    // General affine inverse: invert the 3x3 part, then the translation.
    const float* a = m;
    float c00 = a[5] * a[10] - a[9] * a[6], c01 = a[8] * a[6] - a[4] * a[10], c02 = a[4] * a[9] - a[8] * a[5];
    float det = a[0] * c00 + a[1] * c01 + a[2] * c02;
    Mat4 r;
    // A scale of 0 on an axis can't be undone; such a matrix yields a default Mat4.
    if (std::fabs(det) < 1e-20f) return r;
    float id = 1.0f / det;
    r.m[0] = c00 * id;
    r.m[4] = c01 * id;
    r.m[8] = c02 * id;
    r.m[1] = (a[9] * a[2] - a[1] * a[10]) * id;
    r.m[5] = (a[0] * a[10] - a[8] * a[2]) * id;
    r.m[9] = (a[8] * a[1] - a[0] * a[9]) * id;
    r.m[2] = (a[1] * a[6] - a[5] * a[2]) * id;
    r.m[6] = (a[4] * a[2] - a[0] * a[6]) * id;
    r.m[10] = (a[0] * a[5] - a[4] * a[1]) * id;
    r.m[3] = r.m[7] = r.m[11] = 0;
    r.m[15] = 1;
    Vec3 t{a[12], a[13], a[14]};
    // p' = A p + t turns round to p = A^-1 p' - A^-1 t. transformVector reads only the 3x3 part,
    // which therefore has to be filled in first.
    Vec3 it = r.transformVector(t);
    r.m[12] = -it.x;
    r.m[13] = -it.y;
    r.m[14] = -it.z;
    return r;
}

}  // namespace engine
